#include "CCommandExecute.h"

#include "CIniObj.h"
#include "CommandDelays.h"
#include "std_file.h"
#include "std_process.h"
#include "std_string.h"

int CCommandExecute::exeCommand(const char* command, std::string argument)
{
    if (command && STD_CompareNoCaseA(command, "deleteFile") == 0)
        deleteFile(argument);
    return 0;
}

int CCommandExecute::deleteFile(std::string path)
{
    CIniObj list;
    list.load(path);
    const int count = list.getIni_int("DELETE_DIR", "Counts", 0);
    for (int i = 1; i <= count; ++i) {
        const std::string directory = list.getIni_string("DELETE_DIR", STD_FormatA("temp%d", i), "");
        STD_FILE_DeleteDirA(directory);
        ps_sleep(CommandDelays::scaled(CommandDelays::EntryPause));
    }
    STD_FILE_DeleteFileA(path);
    return 0;
}
