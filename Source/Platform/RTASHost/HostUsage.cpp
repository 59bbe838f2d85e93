/*
 * Holds the fixed help texts as string literals, which live as long as the program, so callers
 * print them and free nothing. Each text ends with a newline: RunList can put ShortUsage straight
 * after its error line, or print ListHelp on its own. The texts restate defaults, ranges and exit
 * statuses that other code decides, so a change there has to be repeated here by hand.
 */
#include "Platform/RTASHost/HostUsage.h"

namespace MvPlatform
{

const char* ShortUsage()
{
    // Adjacent literals join into one string with nothing between them, so each line carries its
    // own newline. The seven spaces match the width of "usage: " and line the commands up.
    return "usage: rtas-host list [--presets] [phaser-stereo|phaser-mono|PATH]...\n"
           "       rtas-host render [options] [INPUT]\n"
           "       rtas-host snapshot [options] -o FILE.png\n"
           "       rtas-host help | --help | list --help | render --help | snapshot --help\n";
}

const char* ProgramHelp()
{
    // The space after "renders" keeps two words apart where the literals join. Descriptions start
    // after 33 characters; the snapshot entry takes 32 of them, so a longer entry would push the
    // whole column.
    return "rtas-host: loads the phaser deliverables as a host does, lists what they offer, renders "
           "audio through them and pictures their editors.\n"
           "\n"
           "commands:\n"
           "  list [--presets] [PLUG-IN]...  the plug-ins' effect types and controls, or their presets\n"
           "  render [options] [INPUT]       renders INPUT (WAV or FLAC), or the built-in test signal\n"
           "  snapshot [options] -o FILE.png shows the plug-in's editor, plays a script over it and\n"
           "                                 writes the window as a PNG\n"
           "  help                           this text; 'rtas-host COMMAND --help' explains a command\n"
           "\n"
           "A PLUG-IN is phaser-stereo, phaser-mono or the path of a plug-in bundle or image.\n"
           "Exit status: 0 success, 1 failure, 2 usage error, 3 the output holds NaN or infinite samples.\n";
}

// RunList answers this text with status 0 as soon as it meets the option. Arguments are taken in
// order, so "list --bad --help" is still a usage error with status 2.
const char* ListHelp()
{
    // The two names given as the default are the ones RunList fills in when its list of names is
    // empty.
    return "usage: rtas-host list [--presets] [PLUG-IN]...\n"
           "\n"
           "Lists each plug-in (phaser-stereo and phaser-mono when none is given): its manufacturer, effect\n"
           "types and controls, and the folders where it keeps the user's presets and preferences.\n"
           "\n"
           "  --presets   list the factory and user presets instead: banks, program numbers, names and\n"
           "              the default preset, as a program change selects them\n"
           "  -h, --help  this text\n";
}

// The signal described for a missing INPUT is the one from MakeTestSignal, 3 * 48000 = 144000
// frames.
const char* RenderHelp()
{
    // WriteAudioFile looks only for a .flac ending, in any letter case: "take.FLAC" becomes 24-bit
    // FLAC, while any other name, "take.aif" included, gets WAV data. Clipped samples can be
    // counted only for FLAC, since float WAV keeps values beyond 1.
    return "usage: rtas-host render [options] [INPUT]\n"
           "\n"
           "Renders INPUT (a WAV or FLAC file; without it, 3 s of a sawtooth with noise at 48 kHz) through\n"
           "the plug-in and prints a summary. Times are seconds from the start of the input, MIDI\n"
           "channels 1 to 16.\n"
           "\n"
           "  --plugin NAME|PATH          phaser-stereo (the default), phaser-mono or a plug-in's path\n"
           "  --block N                   block size in samples, 1 to 8192 (default 512)\n"
           "  --preset NAME|PATH          load a factory or user preset by name, or a .preset file, first\n"
           "  --no-preset                 start from the plug-in's defaults (undoes an earlier --preset)\n"
           "  --load-state FILE           load a state chunk saved by --save-state (after --preset)\n"
           "  --set Name=value            set a parameter before rendering, in its units or value texts\n"
           "  --automate Name=t:v[,t:v]   move a parameter along points, linear between numbers\n"
           "  --bypass t:on|off[,...]     switch the host's master bypass at those times\n"
           "  --midi-map Name=ch:cc       put a parameter under MIDI control of a controller (channel 0\n"
           "                              for any), as MIDI learn does; saved with the state\n"
           "  --cc t:ch:cc:value          send a control change at a time\n"
           "  --program t:ch:prog[:msb[:lsb]]\n"
           "                              send a program change (0-127) at a time, with bank select\n"
           "  --program-channel N         the channel program changes are taken on for this run: 0 any,\n"
           "                              1-16 one, -1 none (the user's preference unless --save-global)\n"
           "  --save-global               keep --program-channel in the user's preferences\n"
           "  --save-state FILE           write the state chunk after rendering\n"
           "  --save-preset FILE          write the state after rendering as a .preset file\n"
           "  -o OUTPUT                   the output: .wav (32-bit float, the default out.wav) or .flac\n"
           "                              (24-bit)\n"
           "  -h, --help                  this text\n"
           "\n"
           "The summary counts clipped and non-finite samples; a NaN or infinite sample makes the command\n"
           "exit with status 3 after writing the output.\n";
}

} // namespace MvPlatform
