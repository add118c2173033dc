#include "Kiv/src/Export/ChannelReader.h"

#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/SwitchedFile.h"
#include "WinLib2/File.h"

void ChannelReader::Open(const KivDb& db, ChannelId id, Win::ErrorHolder& err) {
    db.LoadChannel(id, _settings, err);
    if (!err)
        OpenData(db.DataBase(id), err);
    if (err) {
        _data.Close();
        _names.Clear();
    }
}

// A missing data switch means no data; it is not made here, since opening
// it with must exist clear would write into the store.
void ChannelReader::OpenData(const std::u16string& dataBase, Win::ErrorHolder& err) {
    SwitchedFile pair;
    if (!Win::File::Exists(dataBase + u".sw"))
        return;
    pair.Open(dataBase, MustExist::eYes, err);
    if (err || !Win::File::Exists(pair.Current()))
        return;
    _data.Open(pair.Current(), err);
    if (!err)
        _data.ReadNames(_names, err);
}
