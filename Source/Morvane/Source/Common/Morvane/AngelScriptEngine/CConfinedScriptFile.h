#pragma once

// The script type "file" of every engine: a file opened by path for reading ("r"), writing ("w",
// which empties it) or appending ("a"), read and written as text lines, strings, integers of 1 to 8
// bytes and floating-point numbers in either byte order. Its script interface is the one of the
// standard file add-on, so skin scripts written for it compile unchanged; unlike the add-on, it opens
// only paths that its engine's CScriptFileAccess allows, relative ones taken against the skin's folder.
//
// Created by scripts through its factory and counted by references; used on the thread that runs the
// engine's scripts.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace AngelScript
{
class asIScriptEngine;
}

namespace Morvane::AngelScriptEngine
{

class CScriptFileAccess;

class CConfinedScriptFile
{
public:
    explicit CConfinedScriptFile(std::shared_ptr<CScriptFileAccess> access);
    CConfinedScriptFile(const CConfinedScriptFile&) = delete;
    CConfinedScriptFile& operator=(const CConfinedScriptFile&) = delete;

    void AddRef() const;
    void Release() const;

    // 0 when opened; negative for a mode other than "r", "w" or "a", or a file that cannot be opened.
    // Only a regular file opens: a FIFO, a device or a folder raises the script exception
    // CScriptFileAccess::kNotRegularText at once. A file already open is closed first.
    int Open(const std::string& path, const std::string& mode);
    // 0 when a file was open, else negative.
    int Close();
    // The size in bytes, negative without a file.
    int GetSize() const;
    // True without a file and when the position has reached the end.
    bool IsEndOfFile() const;

    // At most length bytes, fewer at the end of the file.
    std::string ReadString(unsigned int length);
    // The bytes up to and including the next line feed, or up to the end.
    std::string ReadLine();
    // An integer of 1 to 8 bytes (other counts are taken as the nearest of these), sign-extended
    // or not; 0 when the file ends before it.
    std::int64_t ReadInt(unsigned int bytes);
    std::uint64_t ReadUInt(unsigned int bytes);
    float ReadFloat();
    double ReadDouble();

    // The number of bytes written, negative without a file.
    int WriteString(const std::string& text);
    int WriteInt(std::int64_t value, unsigned int bytes);
    int WriteUInt(std::uint64_t value, unsigned int bytes);
    int WriteFloat(float value);
    int WriteDouble(double value);

    // The position from the start; SetPos and MovePos answer the position before the move, negative
    // without a file or when the move fails.
    int GetPos() const;
    int SetPos(int position);
    int MovePos(int delta);

    // The byte order of numbers: least significant byte first unless set.
    bool GetMostSignificantByteFirst() const { return m_MostSignificantByteFirst; }
    void SetMostSignificantByteFirst(bool value) { m_MostSignificantByteFirst = value; }

private:
    ~CConfinedScriptFile();

    bool ReadBytes(unsigned char* bytes, unsigned int count);
    int WriteBytes(const unsigned char* bytes, unsigned int count);
    std::uint64_t ReadNumber(unsigned int count);
    int WriteNumber(std::uint64_t value, unsigned int count);

    mutable int m_RefCount = 1;
    std::shared_ptr<CScriptFileAccess> m_Access;
    std::FILE* m_File = nullptr;
    bool m_MostSignificantByteFirst = false;
};

// Registers the type "file" with the engine; its objects open only what access allows. False when a
// registration fails.
bool RegisterConfinedScriptFile(AngelScript::asIScriptEngine* engine, CScriptFileAccess& access);

} // namespace Morvane::AngelScriptEngine
