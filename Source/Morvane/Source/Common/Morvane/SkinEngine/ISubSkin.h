#pragma once

// What the skin elements use of a sub-skin (a skin shown inside another skin's widget tree): its
// sources, its model state, its loading and its pre-parse, whose referenced identifiers the enclosing
// skin takes over. The sub-skin widget implements it; the elements handler makes sub-skins through the
// factory it is given.

namespace Morvane::Core
{
class IMessageLog;
}

namespace Morvane::GUI
{
class IResourcesManager;
}

namespace Morvane::AppEngine
{

class CModelState;
class CSkinUIBuildState;
class ISkinModelExposure;
class ISkinUI;
class CSkinParser;

class ISubSkin
{
public:
    enum ESourceType
    {
        kFile = 0,
        kString = 1
    };

    virtual void SetRootPath(const char* path) = 0;
    // The state may be null.
    virtual void SetSource(const char* source, int type, const CModelState* state) = 0;
    virtual const char* GetSource(int& type) const = 0;
    virtual void CaptureModelState(CModelState& state) = 0;
    virtual bool EnsureLoaded() = 0;
    // The pre-parse pass alone, its messages to the log given.
    virtual bool PreParseFile(const char* path, Core::IMessageLog* log) = 0;
    virtual bool PreParseText(const char* text, Core::IMessageLog* log) = 0;
    // The identifiers the sub-skin's elements named in its last pre-parse.
    virtual const ISkinModelExposure& GetReferencedIds() const = 0;
    virtual ~ISubSkin() = default;
};

class ISubSkinFactory
{
public:
    // The flags of the parser state to import are CSkinParser::CPublicState's; the parser state is
    // read during the call only. The caller owns the sub-skin.
    virtual ISubSkin* CreateSubSkin(ISkinUI* enclosing, GUI::IResourcesManager* resources,
                                    const CSkinUIBuildState& state, CSkinParser& parser, int importFlags) = 0;
    virtual ~ISubSkinFactory() = default;
};

} // namespace Morvane::AppEngine
