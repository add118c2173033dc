// Stands for Kiv or kivctl changing the data folder: SetDataFolder PATH
// writes PATH to "Data Folder" in the registry and nothing else.

#include "Shared/src/Store/DataFolder.h"
#include "WinLib2/Text.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    Win::ErrorHolder err;
    SetDataFolderPath(Win::ToWide(argv[1]), err);
    return err ? 1 : 0;
}
