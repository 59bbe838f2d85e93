// rtas-host: the command-line host that loads plug-in images through their entry points, lists what
// they offer and renders audio through them.

#include "Platform/RTASHost/HostCommands.h"
#include "Platform/RTASHost/HostUsage.h"

#include <iostream>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 1 ? 2 : 1), argv + argc);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "list")
    {
        return MvPlatform::RunList(arguments, std::cout, std::cerr);
    }
    if (command == "render")
    {
        return MvPlatform::RunRender(arguments, std::cout, std::cerr);
    }
    if (command == "snapshot")
    {
        return MvPlatform::RunSnapshot(arguments, std::cout, std::cerr);
    }
    if (command == "help" || command == "--help" || command == "-h")
    {
        std::cout << MvPlatform::ProgramHelp() << "\n" << MvPlatform::ShortUsage();
        return 0;
    }
    if (!command.empty())
    {
        std::cerr << "error: unknown " << (command[0] == '-' ? "option " : "command ") << command << "\n";
    }
    std::cerr << MvPlatform::ShortUsage();
    return 2;
}
