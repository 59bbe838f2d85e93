// The attribute, number and file services that element handlers call on the skin parser.

#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/Core/StringHelpers.h"
#include "Morvane/Math/FormulaBuilders.h"
#include "Morvane/SkinEngine/Parser/DoubleToString.h"

#include <cmath>
#include <limits>
#include <memory>
#include <sys/stat.h>

namespace Morvane::AppEngine
{

namespace
{

// The parts from first to last inclusive joined without separator; a last index of -1 or past the
// list means up to the end, and a first index past the last gives the empty text.
Core::CCharString JoinTexts(const std::vector<const char*>& parts, int first, int last)
{
    // With the parts "image", "_over" and "_left", first 1 and last -1 give "_over_left". For an
    // empty list last becomes -1, so the loop does not run.
    const int count = static_cast<int>(parts.size());
    if (last < 0 || last >= count)
    {
        last = count - 1;
    }
    Core::CCharString joined;
    for (int index = first; index <= last; ++index)
    {
        // A null part adds nothing, so callers may leave gaps in their lists.
        if (parts[static_cast<std::size_t>(index)] != nullptr)
        {
            joined.Append(parts[static_cast<std::size_t>(index)]);
        }
    }
    return joined;
}

// Takes the first count entries of parts, then extraParts from firstExtra to its end. Neither
// number may exceed the size of its list. Only the pointers are copied, so the texts must outlive
// the result.
std::vector<const char*> ConcatParts(const std::vector<const char*>& parts, std::size_t count,
                                     const std::vector<const char*>& extraParts, std::size_t firstExtra)
{
    std::vector<const char*> joined(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(count));
    joined.insert(joined.end(), extraParts.begin() + static_cast<std::ptrdiff_t>(firstExtra), extraParts.end());
    return joined;
}

// The text is appended rather than passed through Format, so a percent sign in a skin's formula is
// plain text.
void LogInvalidFormula(Core::IMessageLog& log, std::int32_t line, const char* text)
{
    Core::CCharString message;
    message.Format("Line %d:'", static_cast<int>(line));
    message.Append(text);
    message.Append("' is an invalid formula.");
    log.AddMessage(Core::IMessageLog::kError, message, 0);
}

} // namespace

// On failure value keeps what the caller had in it, which lets callers try a formula without
// saving their number first.
bool CSkinParser::ReadNumberFormula(const char* text, double& value) const
{
    const std::unique_ptr<Math::IConstant> constant(Math::BuildConstantFromFormula(text));
    if (constant == nullptr)
    {
        return false;
    }
    value = constant->GetValue();
    return true;
}

// The text is tried as a plain integer first and as a formula only if characters remain unread. An
// absent attribute is treated like an empty one and sets out to 0, so a caller's default does not
// survive it.
bool CSkinParser::ReadIntAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                                   std::int32_t& out)
{
    const char* value = attributes.GetValue(name);
    const Core::CCharString text(value != nullptr ? value : "");
    int number = 0;
    // An empty text reads no character and so counts as the number 0; a partly read text ("2.9")
    // leaves what was read, in case the formula fails too.
    const int consumed = Core::CCharString::ParseInt(text, &number, 10);
    // "2.9" reads one of three characters and sets out to 2 for now. "abc" reads none, so out is
    // changed only if the formula works.
    if (consumed > 0 || text.GetLength() == 0)
    {
        out = number;
    }
    if (consumed == text.GetLength())
    {
        return true;
    }
    double formula = 0.0;
    if (ReadNumberFormula(text, formula))
    {
        // Truncated toward zero, saturated to the 32-bit range (and 0 for a NaN) rather than undefined.
        if (std::isnan(formula))
        {
            out = 0;
        }
        else if (formula >= 2147483647.0)
        {
            out = std::numeric_limits<std::int32_t>::max();
        }
        else if (formula <= -2147483648.0)
        {
            out = std::numeric_limits<std::int32_t>::min();
        }
        else
        {
            // The tests above leave only values that fit once truncated; a formula worth -3.5
            // gives -3.
            out = static_cast<std::int32_t>(formula);
        }
        return true;
    }
    LogInvalidFormula(*m_Log, GetCurrentLine(), text);
    return false;
}

// Unlike the integer reader, an absent or empty attribute succeeds and leaves value alone, so the
// caller's default stands.
bool CSkinParser::ReadDoubleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                                      double& value)
{
    const char* text = attributes.GetValue(name);
    if (text == nullptr || *text == 0)
    {
        return true;
    }
    double number = 0.0;
    // The number counts only if it takes up the whole text: in "1.5*2" three of five characters
    // are read, so the text goes on to the formula. The local number may hold such a partial
    // result, which is why value is set only on success.
    if (Core::CCharString::ParseDouble(text, &number) == Core::CCharString::GetLength(text))
    {
        value = number;
        return true;
    }
    if (ReadNumberFormula(text, number))
    {
        value = number;
        return true;
    }
    LogInvalidFormula(*m_Log, GetCurrentLine(), text);
    return false;
}

void CSkinParser::NumberToText(double value, Core::CCharString& out)
{
    // Only a finite value inside the 32-bit range may be converted to an integer at all.
    if (std::isfinite(value) && value > -2147483649.0 && value < 2147483648.0)
    {
        const int integer = static_cast<int>(value);
        // A whole value is written without a fraction, so 3.0 gives "3" while 2.5 goes on to
        // DoubleToString. The open bounds above also admit -2147483648.5, which truncates to a
        // valid integer but fails this comparison.
        if (static_cast<double>(integer) == value)
        {
            Core::IntToString(integer, out);
            return;
        }
    }
    DoubleToString(value, out);
}

// The answer for each path is cached, whether true or false, so the repeated lookups of the suffix
// searches cost one stat per path. A file that appears or vanishes later is not noticed while its
// entry stays in m_ExistingFiles.
bool CSkinParser::IsExistingFile(const char* path)
{
    if (path == nullptr || *path == 0)
    {
        return false;
    }
    const Core::CCharString key(path);
    const auto found = m_ExistingFiles.find(key);
    if (found != m_ExistingFiles.end())
    {
        return found->second;
    }
    // Only a regular file counts: a FIFO, a device or a folder named by a skin is no file to read.
    struct stat status{};
    const bool exists = ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
    m_ExistingFiles.emplace(key, exists);
    return exists;
}

// Common step of the file lookups below, which read null as "no such file attribute" and go on to
// their next choice. A returned path belongs to the caller and is released with delete[].
char* CSkinParser::ResolvedFileAttribute(const Containers::IConstNamedAttributes& attributes, const char* name) const
{
    return Containers::GetPathAttribute(attributes, name, m_RootPath);
}

// An attribute named name plus suffix wins. Otherwise insertText goes into the file name of the
// plain attribute: "button.png" with "_over" gives "button_over.png". Neither path is checked for
// existence.
char* CSkinParser::GetFileAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                                    const char* suffix, const char* insertText) const
{
    Core::CCharString fullName(name);
    if (suffix != nullptr)
    {
        fullName.Append(suffix);
    }
    if (char* path = ResolvedFileAttribute(attributes, fullName))
    {
        return path;
    }
    if (insertText != nullptr)
    {
        if (char* path = ResolvedFileAttribute(attributes, name))
        {
            Core::CCharString inserted(path, true);
            Core::CFilePath::InsertBeforeExtension(inserted, insertText);
            return inserted.CreateCopy();
        }
    }
    return nullptr;
}

char* CSkinParser::GetJoinedFileAttribute(const Containers::IConstNamedAttributes& attributes,
                                          const std::vector<const char*>& parts) const
{
    return ResolvedFileAttribute(attributes, JoinTexts(parts, 0, -1));
}

// Shortens the attribute name from the end and moves the dropped parts into the file name. For
// "image", "_over", "_left" it tries the file of image_over_left as it stands, then that of
// image_over with "_left" inserted, then that of image with "_over_left" inserted. The first that
// exists is returned, so the most specific attribute wins.
char* CSkinParser::FindFileWithSuffixes(const Containers::IConstNamedAttributes& attributes,
                                        const std::vector<const char*>& parts)
{
    const int count = static_cast<int>(parts.size());
    for (int prefix = count; prefix >= 1; --prefix)
    {
        char* resolved = ResolvedFileAttribute(attributes, JoinTexts(parts, 0, prefix - 1));
        if (resolved == nullptr)
        {
            continue;
        }
        Core::CCharString candidate(resolved, true);
        if (prefix < count)
        {
            Core::CFilePath::InsertBeforeExtension(candidate, JoinTexts(parts, prefix, -1));
        }
        if (IsExistingFile(candidate))
        {
            return candidate.CreateCopy();
        }
    }
    return nullptr;
}

char* CSkinParser::FindStateFile(const Containers::IConstNamedAttributes& attributes,
                                 const std::vector<const char*>& parts)
{
    // A state that names its own file gets it, present or not.
    if (char* path = GetJoinedFileAttribute(attributes, parts))
    {
        return path;
    }
    // Trailing parts are dropped one at a time, so a state without a file falls back to a more
    // general one: "image", "_over", "_left", then "image", "_over", then "image" alone. The
    // unsigned count stops at 0 without wrapping, and an empty list skips the loop.
    for (std::size_t count = parts.size(); count >= 1; --count)
    {
        const std::vector<const char*> prefix(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(count));
        if (char* path = FindFileWithSuffixes(attributes, prefix))
        {
            return path;
        }
    }
    return nullptr;
}

// Finds a file that goes with a state, such as parts "image", "_over" with extras "_mask",
// "_left". An attribute image_over_mask_left is taken without a check for the file; all later
// choices must exist.
char* CSkinParser::FindCompanionFile(const Containers::IConstNamedAttributes& attributes,
                                     const std::vector<const char*>& parts, const std::vector<const char*>& extraParts)
{
    if (char* path = GetJoinedFileAttribute(attributes, ConcatParts(parts, parts.size(), extraParts, 0)))
    {
        return path;
    }
    for (std::size_t count = parts.size(); count >= 1; --count)
    {
        // For each state prefix, leading extras are dropped before the state is shortened:
        // image_over with _mask_left, image_over with _left, then image with the same two. At
        // least one extra stays in each try, and with no extras this loop finds nothing.
        for (std::size_t firstExtra = 0; firstExtra < extraParts.size(); ++firstExtra)
        {
            if (char* path = FindFileWithSuffixes(attributes, ConcatParts(parts, count, extraParts, firstExtra)))
            {
                return path;
            }
        }
    }
    return nullptr;
}

} // namespace Morvane::AppEngine
