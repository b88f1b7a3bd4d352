// cmdexec: one argument of words joined by "|"; the word after "-deletefile"
// names the deletion list. Exit 106 without an argument or without "|".

#include "CCommandExecute.h"
#include "std_string.h"

#include <string>
#include <vector>

namespace {
constexpr int kBadArgument = 106;
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return kBadArgument;
    const std::string argument = argv[1];
    if (argument.find('|') == std::string::npos)
        return kBadArgument;

    std::vector<std::string> words;
    STD_SplitA(argument, "|", words);
    for (size_t i = 0; i < words.size(); ++i) {
        std::string word = words[i];
        STD_ToLower(word);
        if (word != "-deletefile")
            continue;
        const std::string path = i + 1 < words.size() ? words[i + 1] : std::string();
        CCommandExecute command;
        command.exeCommand("deleteFile", path);
        break;
    }
    return 0;
}
