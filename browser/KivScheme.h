#pragma once
// The kiv: scheme as the engine knows it: path syntax ("kiv:index",
// "kiv:/0000002A/news.site.test/a.html"), a local scheme whose pages may
// load each other's pictures and links.

// Registers the scheme; must run once, before the application object is made.
void RegisterKivScheme();
