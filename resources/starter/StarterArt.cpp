// kivstarterart's own source, which a static library must have. The
// pictures are not here: Qt's resource compiler builds them into an object
// library that kivstarterart hands on to every program linking it.
