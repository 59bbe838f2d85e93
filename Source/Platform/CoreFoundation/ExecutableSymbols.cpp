#include "Platform/CoreFoundation/BundleLayout.h"
#include "Platform/CoreFoundation/CFBundle.h"

#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace MvPlatform
{

namespace
{

// Reads the file by offsets, every read checked against the file's size, so that a damaged or
// hostile header can point nowhere outside it.
class CExecutableFile
{
public:
    explicit CExecutableFile(const std::string& path) : m_Descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        struct stat status;
        if (m_Descriptor >= 0 && fstat(m_Descriptor, &status) == 0 && S_ISREG(status.st_mode))
        {
            m_Size = static_cast<std::uint64_t>(status.st_size);
            m_Regular = true;
        }
    }
    ~CExecutableFile()
    {
        if (m_Descriptor >= 0)
        {
            close(m_Descriptor);
        }
    }
    CExecutableFile(const CExecutableFile&) = delete;
    CExecutableFile& operator=(const CExecutableFile&) = delete;

    bool IsOpen() const { return m_Descriptor >= 0 && m_Regular; }

    bool Contains(std::uint64_t offset, std::uint64_t size) const
    {
        return offset <= m_Size && size <= m_Size - offset;
    }

    bool Read(std::uint64_t offset, void* target, std::uint64_t size) const
    {
        if (!Contains(offset, size))
        {
            return false;
        }
        auto* bytes = static_cast<char*>(target);
        while (size > 0)
        {
            const ssize_t got = pread(m_Descriptor, bytes, size, static_cast<off_t>(offset));
            if (got <= 0)
            {
                return false;
            }
            bytes += got;
            offset += static_cast<std::uint64_t>(got);
            size -= static_cast<std::uint64_t>(got);
        }
        return true;
    }

private:
    int m_Descriptor;
    std::uint64_t m_Size = 0;
    bool m_Regular = false;
};

bool Fail(std::string* reason, const std::string& text)
{
    if (reason != nullptr)
    {
        *reason = text;
    }
    return false;
}

} // namespace

bool BundleExecutableDefinesSymbol(const std::string& bundlePath, const char* symbolName, std::string* reason,
                                   void* content, std::size_t contentSize)
{
    if (symbolName == nullptr || symbolName[0] == '\0')
    {
        return Fail(reason, bundlePath + ": no symbol name to look for");
    }
    const std::string executable = FindBundleExecutable(bundlePath);
    if (executable.empty())
    {
        return Fail(reason, bundlePath + ": the bundle has no executable");
    }
    CExecutableFile file(executable);
    if (!file.IsOpen())
    {
        return Fail(reason, executable + ": cannot be read");
    }

    Elf64_Ehdr header;
    if (!file.Read(0, &header, sizeof(header)) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
    {
        return Fail(reason, executable + ": not an ELF file");
    }
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_machine != EM_X86_64 || header.e_type != ET_DYN)
    {
        return Fail(reason, executable + ": not a shared object for this machine");
    }
    if (header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 ||
        header.e_shnum > kMaxExecutableSections ||
        !file.Contains(header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(Elf64_Shdr)))
    {
        return Fail(reason, executable + ": damaged section table");
    }
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!file.Read(header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr)))
    {
        return Fail(reason, executable + ": damaged section table");
    }

    const Elf64_Shdr* symbols = nullptr;
    for (const Elf64_Shdr& section : sections)
    {
        if (section.sh_type == SHT_DYNSYM)
        {
            symbols = &section;
            break;
        }
    }
    if (symbols == nullptr)
    {
        return Fail(reason, executable + ": no dynamic symbol table");
    }
    if (symbols->sh_entsize != sizeof(Elf64_Sym) || symbols->sh_link >= sections.size() ||
        symbols->sh_size > kMaxSymbolTableSize || !file.Contains(symbols->sh_offset, symbols->sh_size))
    {
        return Fail(reason, executable + ": damaged dynamic symbol table");
    }
    const Elf64_Shdr& names = sections[symbols->sh_link];
    if (names.sh_type != SHT_STRTAB || names.sh_size == 0 || names.sh_size > kMaxSymbolTableSize ||
        !file.Contains(names.sh_offset, names.sh_size))
    {
        return Fail(reason, executable + ": damaged dynamic symbol names");
    }

    std::vector<Elf64_Sym> table(symbols->sh_size / sizeof(Elf64_Sym));
    std::vector<char> text(names.sh_size + 1, '\0');
    if (!file.Read(symbols->sh_offset, table.data(), table.size() * sizeof(Elf64_Sym)) ||
        !file.Read(names.sh_offset, text.data(), names.sh_size))
    {
        return Fail(reason, executable + ": damaged dynamic symbol table");
    }

    for (const Elf64_Sym& symbol : table)
    {
        const unsigned binding = ELF64_ST_BIND(symbol.st_info);
        if (symbol.st_shndx == SHN_UNDEF || symbol.st_name >= names.sh_size ||
            (binding != STB_GLOBAL && binding != STB_WEAK) ||
            std::strcmp(text.data() + symbol.st_name, symbolName) != 0)
        {
            continue;
        }
        if (content == nullptr || contentSize == 0)
        {
            return true;
        }
        // The symbol's bytes as the file holds them, from the section its address lies in; a symbol
        // smaller than asked, or one without bytes in the file (zero-filled data), gives none.
        if (symbol.st_size < contentSize)
        {
            return Fail(reason, executable + ": " + symbolName + " is too small");
        }
        if (symbol.st_shndx >= sections.size())
        {
            return Fail(reason, executable + ": " + symbolName + " has no content in the file");
        }
        const Elf64_Shdr& holder = sections[symbol.st_shndx];
        if (holder.sh_type == SHT_NOBITS || symbol.st_value < holder.sh_addr ||
            symbol.st_value - holder.sh_addr > holder.sh_size ||
            contentSize > holder.sh_size - (symbol.st_value - holder.sh_addr) ||
            !file.Read(holder.sh_offset + (symbol.st_value - holder.sh_addr), content, contentSize))
        {
            return Fail(reason, executable + ": " + symbolName + " has no content in the file");
        }
        return true;
    }
    return Fail(reason, executable + ": does not define " + symbolName);
}

} // namespace MvPlatform
