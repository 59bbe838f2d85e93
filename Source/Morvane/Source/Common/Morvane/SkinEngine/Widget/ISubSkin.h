#pragma once

#include "Morvane/Core/IDisconnect.h"

// What the skin elements use of a sub-skin (a skin shown inside another skin's widget tree): its
// sources, its model state, its loading and its pre-parse, whose referenced identifiers the enclosing
// skin takes over. The sub-skin widget implements it; the elements handler makes sub-skins through the
// factory it is given. GUI thread only.

namespace Morvane::Core
{
class IEventProvider;
class IMessageLog;
} // namespace Morvane::Core

namespace Morvane::GUI
{
class ILightWidget;
class IResourcesManager;
} // namespace Morvane::GUI

namespace Morvane::AppEngine
{

class CModelState;
class CSkinUIBuildState;
class ISkinModelExposure;
class ISkinUI;
class ISkinWidget;
class CSkinParser;

class ISubSkin : public virtual Core::IDisconnect
{
public:
    enum ESourceType
    {
        kFile = 0,
        kString = 1
    };

    virtual void SetRootPath(const char* path) = 0;
    // The element's own "src": the file the sub-skin falls back to when another file fails.
    virtual void SetDefaultSource(const char* path) = 0;
    virtual const char* GetDefaultSource() const = 0;
    // The source the first EnsureLoaded loads, made current; nothing loads now and no event fires.
    virtual void InitSource(const char* source, int type) = 0;
    // The state may be null. A source equal to the current one (files compared normalised) only
    // applies the state; another one reloads the sub-skin and applies the state after loading.
    virtual void SetSource(const char* source, int type, const CModelState* state) = 0;
    virtual const char* GetSource(int& type) const = 0;
    // The file source and the text source; setting one makes it the current source, as SetSource does.
    virtual const char* GetSrc() const = 0;
    virtual void SetSrc(const char* path) = 0;
    virtual const char* GetInnerQSML() const = 0;
    virtual void SetInnerQSML(const char* text) = 0;
    // Fired after the file source, and after the text source, was set.
    virtual Core::IEventProvider& GetSourceChangedEvent() = 0;
    virtual Core::IEventProvider& GetTextChangedEvent() = 0;
    virtual void CaptureModelState(CModelState& state) = 0;
    // True when loaded already, else the result of a load.
    virtual bool EnsureLoaded() = 0;
    // The pre-parse pass alone, its messages to the log given.
    virtual bool PreParseFile(const char* path, Core::IMessageLog* log) = 0;
    virtual bool PreParseText(const char* text, Core::IMessageLog* log) = 0;
    // The identifiers the sub-skin's elements named in its last pre-parse.
    virtual const ISkinModelExposure& GetReferencedIds() const = 0;
    // The skin the sub-skin builds: its skin UI and model, and whether it is loaded (IsOpen, with its
    // event).
    virtual ISkinWidget& GetSkinWidget() = 0;
    // The light widget of the sub-skin, which is the sub-skin itself: deleting the widget deletes the
    // sub-skin.
    virtual GUI::ILightWidget& GetLightWidget() = 0;
    ~ISubSkin() override = default;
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
