// rtas-host: the command-line host that loads plug-in images through their entry points, lists what
// they offer and renders audio through them.

#include "Platform/RTASHost/HostCommands.h"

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
    std::cerr << "usage: rtas-host list [phaser-stereo|phaser-mono|PATH]...\n"
                 "       rtas-host render [--plugin phaser-stereo|phaser-mono|PATH] [--block N] [--set "
                 "Name=value]...\n"
                 "                        [--automate Name=t:v[,t:v...]]... [--bypass t:on|off[,...]]\n"
                 "                        [--cc t:channel:controller:value]... [--load-state FILE] "
                 "[--save-state FILE]\n"
                 "                        [-o OUTPUT] [INPUT]\n";
    return 2;
}
