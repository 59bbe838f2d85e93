/*
 * Gives scripts a reference-counted "file" object over a C stdio stream.
 * RegisterConfinedScriptFile ties the type to one CScriptFileAccess, and the factory hands a
 * shared owner of it to each new object. Open asks that access to resolve the path and to grant an
 * open-file slot before it touches the disk; Close, a failed open and the destructor give the slot
 * back, so a slot is held just while m_File is set. Reads and writes then work at the stream's
 * position, with numbers passing through ReadNumber and WriteNumber, which apply the byte order.
 */
#include "Morvane/AngelScriptEngine/CConfinedScriptFile.h"

#include "Morvane/AngelScriptEngine/CScriptFileAccess.h"
#include "Morvane/AngelScriptEngine/detail/GenericStringCalls.h"
#include "Morvane/Core/RegularFile.h"

#include <angelscript.h>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace Morvane::AngelScriptEngine
{

using namespace AngelScript;

namespace
{

// Brings a script's byte count into 1 to 8, so 0 becomes 1 and 9 becomes 8. The number routines
// rely on this: their buffers hold 8 bytes, and they index them by the count without a further
// check.
unsigned int ClampByteCount(unsigned int bytes)
{
    return std::clamp(bytes, 1u, 8u);
}

// The auxiliary pointer is the access object given at registration. shared_from_this needs that
// object to be owned by a shared_ptr already, and the new file then shares the ownership, so the
// access outlives the script's file objects.
void FileFactory(asIScriptGeneric* generic)
{
    auto* access = static_cast<CScriptFileAccess*>(generic->GetAuxiliary());
    // The factory's reference goes to the script.
    generic->SetReturnAddress(new CConfinedScriptFile(access->shared_from_this()));
}

// Strings come from and go to scripts through the generic calls (see GenericStringCalls.h).
void ReadStringGeneric(asIScriptGeneric* generic)
{
    // The length is a plain uint argument, read as a 32-bit word; the text is built here first and
    // then handed over as the call's result.
    std::string text =
        static_cast<CConfinedScriptFile*>(generic->GetObject())->ReadString(generic->GetArgDWord(0));
    detail::SetResult(generic, text);
}

} // namespace

CConfinedScriptFile::CConfinedScriptFile(std::shared_ptr<CScriptFileAccess> access)
    : m_Access(std::move(access))
{
}

// A script that drops its last handle without calling close still gets its stream flushed and its
// slot returned. The body runs while m_Access is alive, which Close depends on.
CConfinedScriptFile::~CConfinedScriptFile()
{
    Close();
}

// The count starts at 1 for the reference the factory hands out, so creation needs no extra
// AddRef. It is a plain int, changed without locking.
void CConfinedScriptFile::AddRef() const
{
    ++m_RefCount;
}

void CConfinedScriptFile::Release() const
{
    // The object destroys itself here and so has to live on the heap; no member may be touched
    // after the delete.
    if (--m_RefCount == 0)
    {
        delete this;
    }
}

int CConfinedScriptFile::Open(const std::string& path, const std::string& mode)
{
    // Closing comes first, even before the mode is checked: a call with a bad mode still ends with
    // the earlier file closed. It also returns the old slot, so reopening through one object does
    // not hold two.
    Close();
    if (mode != "r" && mode != "w" && mode != "a")
    {
        return -1;
    }
    std::string resolved;
    // Mode "r" asks just to look, while "w" and "a" ask for leave to change. The slot is taken
    // last, since short-circuiting then leaves a refused path without a slot to give back.
    if (!m_Access->Resolve(path, m_Access->GetSkinFolder(), CScriptFileAccess::ELastLink::kFollow,
                           mode == "r" ? CScriptFileAccess::EUse::kLook : CScriptFileAccess::EUse::kChange,
                           resolved) ||
        !m_Access->TakeOpenFile(path))
    {
        return -1;
    }
    // Binary always: the bytes a script writes are the bytes in the file.
    std::string reason;
    m_File = mode == "r" ? Core::OpenRegularFileForReading(resolved.c_str(), reason)
                         : Core::OpenRegularFileForWriting(
                               resolved.c_str(),
                               mode == "a" ? Core::EWriteStart::kAppend : Core::EWriteStart::kEmpty, reason);
    // The slot was granted but no stream exists, and Close returns early on a null m_File, so the
    // slot has to be released here. The exception names the path as the script wrote it, not the
    // resolved one.
    if (m_File == nullptr)
    {
        m_Access->ReleaseOpenFile();
        if (reason == Core::kNotRegularFileText)
        {
            CScriptFileAccess::RaiseException(CScriptFileAccess::kNotRegularText, path);
        }
        return -1;
    }
    return 0;
}

int CConfinedScriptFile::Close()
{
    if (m_File == nullptr)
    {
        return -1;
    }
    // fclose writes out what is still buffered. Clearing m_File right after keeps a second Close
    // from closing the stream again or returning the slot twice.
    std::fclose(m_File);
    m_File = nullptr;
    m_Access->ReleaseOpenFile();
    return 0;
}

int CConfinedScriptFile::GetSize() const
{
    if (m_File == nullptr)
    {
        return -1;
    }
    // fstat sees only what has reached the system, so bytes still in the stdio buffer are pushed
    // out first. Without this, a size asked for just after a write would come out too small.
    std::fflush(m_File);
    struct stat status;
    if (fstat(fileno(m_File), &status) != 0)
    {
        return -1;
    }
    // The script type is a 32-bit int, so a larger file reports INT32_MAX instead of wrapping to a
    // negative number, which callers take as failure.
    return static_cast<int>(std::min<off_t>(status.st_size, INT32_MAX));
}

bool CConfinedScriptFile::IsEndOfFile() const
{
    if (m_File == nullptr)
    {
        return true;
    }
    // Compares positions instead of using feof, which turns true only after a read has hit the
    // end. An empty file therefore counts as ended at once, and so does one whose position or size
    // cannot be had, as both give negative values.
    const long position = std::ftell(m_File);
    return position < 0 || position >= GetSize();
}

std::string CConfinedScriptFile::ReadString(unsigned int length)
{
    const int position = GetPos();
    if (position < 0)
    {
        return std::string();
    }
    // What is left of the file bounds what is made, whatever length a script asks for.
    const std::size_t left = static_cast<std::size_t>(std::max(GetSize() - position, 0));
    std::string text(std::min<std::size_t>(length, left), '\0');
    // Shrinks the text to what fread delivered, so a short read leaves no trailing zero bytes.
    text.resize(std::fread(text.data(), 1, text.size(), m_File));
    return text;
}

std::string CConfinedScriptFile::ReadLine()
{
    std::string line;
    if (m_File == nullptr)
    {
        return line;
    }
    // The character is kept as an int so that the byte 0xFF stays distinct from EOF. The line feed
    // is part of the result: a blank line gives "\n", while an empty string means that nothing was
    // left to read.
    for (int character = std::fgetc(m_File); character != EOF; character = std::fgetc(m_File))
    {
        line.push_back(static_cast<char>(character));
        if (character == '\n')
        {
            break;
        }
    }
    return line;
}

bool CConfinedScriptFile::ReadBytes(unsigned char* bytes, unsigned int count)
{
    // All or nothing for the caller: a short read gives false, though the position has moved past
    // the bytes that were there.
    return m_File != nullptr && std::fread(bytes, 1, count, m_File) == count;
}

int CConfinedScriptFile::WriteBytes(const unsigned char* bytes, unsigned int count)
{
    if (m_File == nullptr)
    {
        return -1;
    }
    return static_cast<int>(std::fwrite(bytes, 1, count, m_File));
}

// Takes the bytes from most to least significant, shifting each in from the right. For the file
// bytes 01 02 and count 2, the default order visits index 1 then 0 and gives 0x0201 (513); with
// the flag set it visits 0 then 1 and gives 0x0102 (258). The count must be 1 to 8. A failed read
// gives 0, the same as a stored zero.
std::uint64_t CConfinedScriptFile::ReadNumber(unsigned int count)
{
    unsigned char bytes[8] = {};
    if (!ReadBytes(bytes, count))
    {
        return 0;
    }
    std::uint64_t value = 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        const unsigned int index = m_MostSignificantByteFirst ? i : count - 1 - i;
        value = (value << 8) | bytes[index];
    }
    return value;
}

// The mirror of ReadNumber: step i takes the i-th lowest byte of the value. For 258 (0x0102) in 2
// bytes, the default order stores 02 01 and the other 01 02. Higher bytes that do not fit are
// dropped, so 300 in 1 byte is stored as 44.
int CConfinedScriptFile::WriteNumber(std::uint64_t value, unsigned int count)
{
    unsigned char bytes[8] = {};
    for (unsigned int i = 0; i < count; ++i)
    {
        const unsigned int index = m_MostSignificantByteFirst ? count - 1 - i : i;
        bytes[index] = static_cast<unsigned char>(value >> (8 * i));
    }
    return WriteBytes(bytes, count);
}

std::int64_t CConfinedScriptFile::ReadInt(unsigned int bytes)
{
    const unsigned int count = ClampByteCount(bytes);
    std::uint64_t value = ReadNumber(count);
    // Tests the top bit of the bytes read and, if it is set, fills the bits above them with ones.
    // One byte FE is 254; 254 >> 7 is 1, so the result is -2, while 7F stays 127. Eight bytes
    // already fill the value, and shifting by 64 would be undefined, hence the check on count.
    if (count < 8 && (value >> (8 * count - 1)) != 0)
    {
        value |= ~std::uint64_t(0) << (8 * count);
    }
    return static_cast<std::int64_t>(value);
}

std::uint64_t CConfinedScriptFile::ReadUInt(unsigned int bytes)
{
    return ReadNumber(ClampByteCount(bytes));
}

float CConfinedScriptFile::ReadFloat()
{
    // The number is read as an integer first so that the byte order setting applies to it too;
    // memcpy then reinterprets the bits without breaking the aliasing rules. A file that ends too
    // early gives 0.0.
    const auto bits = static_cast<std::uint32_t>(ReadNumber(4));
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

double CConfinedScriptFile::ReadDouble()
{
    const std::uint64_t bits = ReadNumber(8);
    double value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

int CConfinedScriptFile::WriteString(const std::string& text)
{
    if (m_File == nullptr)
    {
        return -1;
    }
    return static_cast<int>(std::fwrite(text.data(), 1, text.size(), m_File));
}

int CConfinedScriptFile::WriteInt(std::int64_t value, unsigned int bytes)
{
    // The cast keeps the two's complement bits, so -2 in 2 bytes is stored as FE FF in the default
    // order, and ReadInt with the same count restores it.
    return WriteNumber(static_cast<std::uint64_t>(value), ClampByteCount(bytes));
}

int CConfinedScriptFile::WriteUInt(std::uint64_t value, unsigned int bytes)
{
    return WriteNumber(value, ClampByteCount(bytes));
}

int CConfinedScriptFile::WriteFloat(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return WriteNumber(bits, 4);
}

int CConfinedScriptFile::WriteDouble(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return WriteNumber(bits, 8);
}

int CConfinedScriptFile::GetPos() const
{
    if (m_File == nullptr)
    {
        return -1;
    }
    return static_cast<int>(std::min<long>(std::ftell(m_File), INT32_MAX));
}

int CConfinedScriptFile::SetPos(int position)
{
    const int before = GetPos();
    // GetPos is negative without a file, so the test on before also keeps a null stream from
    // reaching fseek. A position past the end is not refused here.
    if (before < 0 || position < 0 || std::fseek(m_File, position, SEEK_SET) != 0)
    {
        return -1;
    }
    return before;
}

int CConfinedScriptFile::MovePos(int delta)
{
    const int before = GetPos();
    // The offset counts from the current position and may be negative; a move to before the start
    // makes fseek fail, which gives -1.
    if (before < 0 || std::fseek(m_File, delta, SEEK_CUR) != 0)
    {
        return -1;
    }
    return before;
}

// The string type has to be registered with the engine before this runs, as the declarations below
// name it. The engine is given the bare address of access, which must stay valid as long as
// scripts can create files.
bool RegisterConfinedScriptFile(asIScriptEngine* engine, CScriptFileAccess& access)
{
    using File = CConfinedScriptFile;
    int code = engine->RegisterObjectType("file", 0, asOBJ_REF);
    // Keeps the first negative result and ignores what follows: after -5, a later 3 leaves -5. The
    // remaining registrations are still attempted, and the return value reports whether one
    // failed.
    const auto check = [&code](int result) { code = code < 0 ? code : result; };
    check(engine->RegisterObjectBehaviour("file", asBEHAVE_FACTORY, "file@ f()", asFUNCTION(FileFactory),
                                          asCALL_GENERIC, &access));
    check(engine->RegisterObjectBehaviour("file", asBEHAVE_ADDREF, "void f()", asMETHOD(File, AddRef),
                                          asCALL_THISCALL));
    check(engine->RegisterObjectBehaviour("file", asBEHAVE_RELEASE, "void f()", asMETHOD(File, Release),
                                          asCALL_THISCALL));
    // Each declaration must match the C++ signature beside it in parameter types and order, since
    // the engine calls these natively and the compiler cannot compare the two.
    const struct
    {
        const char* declaration;
        asSFuncPtr function;
    } methods[] = {
        {"int close()", asMETHOD(File, Close)},
        {"int getSize() const", asMETHOD(File, GetSize)},
        {"bool isEndOfFile() const", asMETHOD(File, IsEndOfFile)},
        {"int64 readInt(uint)", asMETHOD(File, ReadInt)},
        {"uint64 readUInt(uint)", asMETHOD(File, ReadUInt)},
        {"float readFloat()", asMETHOD(File, ReadFloat)},
        {"double readDouble()", asMETHOD(File, ReadDouble)},
        {"int writeInt(int64, uint)", asMETHOD(File, WriteInt)},
        {"int writeUInt(uint64, uint)", asMETHOD(File, WriteUInt)},
        {"int writeFloat(float)", asMETHOD(File, WriteFloat)},
        {"int writeDouble(double)", asMETHOD(File, WriteDouble)},
        {"int getPos() const", asMETHOD(File, GetPos)},
        {"int setPos(int)", asMETHOD(File, SetPos)},
        {"int movePos(int)", asMETHOD(File, MovePos)},
        // Read and written by scripts as the property mostSignificantByteFirst.
        {"bool get_mostSignificantByteFirst() const", asMETHOD(File, GetMostSignificantByteFirst)},
        {"void set_mostSignificantByteFirst(bool)", asMETHOD(File, SetMostSignificantByteFirst)},
    };
    for (const auto& method : methods)
    {
        check(engine->RegisterObjectMethod("file", method.declaration, method.function, asCALL_THISCALL));
    }
    const struct
    {
        const char* declaration;
        asGENFUNC_t function;
    } stringMethods[] = {
        {"int open(const string &in, const string &in)", detail::CallWithStrings<&File::Open>},
        {"int writeString(const string &in)", detail::CallWithStrings<&File::WriteString>},
        {"string readLine()", detail::CallWithStrings<&File::ReadLine>},
        {"string readString(uint)", ReadStringGeneric},
    };
    for (const auto& method : stringMethods)
    {
        check(engine->RegisterObjectMethod("file", method.declaration, asFUNCTION(method.function),
                                           asCALL_GENERIC));
    }
    return code >= 0;
}

} // namespace Morvane::AngelScriptEngine
