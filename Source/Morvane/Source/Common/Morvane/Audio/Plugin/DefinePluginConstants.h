#pragma once

namespace Morvane::Containers
{
class CNamedAttributes;
}

namespace Morvane::Audio::Plugin
{

class IPluginGUIConnections;

// Sets the "PLUGIN_" constants that every skin and model file of the plug-in reads as parser defines,
// in this order: the audio input and output counts of the main I/O configuration; the product's name,
// version, copyright and maker; the plug-in's folder in the user's documents and its data folder; and
// the counts of the eleven input and output object lists that the publication numbers ("dsp.input%d"
// and the others), so that a file can repeat over them. A constant whose source the record lacks
// (process or product information, data paths) is not set at all, so a file sees it undefined; a
// missing list counts "0". Numbers are decimal without leading zeros.
//
// Threads: only reads the record; runs on the thread that owns the attributes.
void DefinePluginConstants(const IPluginGUIConnections& connections, Containers::CNamedAttributes& constants);

} // namespace Morvane::Audio::Plugin
