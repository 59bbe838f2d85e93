#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/SkinEngine/UI/CSkinUIElementsHandler.h"

#include <memory>
#include <vector>

// Turns one QSML skin, from a file or a text, into a skin model and widgets. The parser runs twice over
// the source: a pre-parse pass that names the model and marks every identifier the elements refer to,
// then the build pass in which the elements handler builds the model and the widgets. The factory also
// handles the SKIN root element, whose attributes configure the skin widget, and publishes
// "window.opacity" and "window.loaded" when the skin refers to them.
//
// Threads: the one thread that loads the skin.

namespace Morvane::AppEngine
{

class CModelState;
class ISkinWidget;

class CSkinUIFactory
{
public:
    static constexpr const char* kLanguageVersion = "2.4";
    static constexpr const char* kWindowOpacityId = "window.opacity";
    static constexpr const char* kWindowLoadedId = "window.loaded";

    // Nothing is owned; all must outlive the factory.
    CSkinUIFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinWidget* skinWidget,
                   GUI::IResourcesManager* resources);
    CSkinUIFactory(const CSkinUIFactory&) = delete;
    CSkinUIFactory& operator=(const CSkinUIFactory&) = delete;
    ~CSkinUIFactory();

    // The whole load: the pre-parse unless one succeeded just before, then the build. The state may be
    // null.
    bool LoadSkinFile(const char* path, CModelState* state);
    bool LoadSkinString(const char* text, CModelState* state);
    // The pre-parse alone; its failure is the caller's to report.
    bool PreParseSkinFile(const char* path);
    bool PreParseSkinString(const char* text);
    // A default root state and empty stacks, as after construction; the element scaling goes back
    // to 1.0 as well, so the next pre-parse does not inherit the last element's.
    void ResetBuildState();
    bool AddCustomElementType(const char* name, CSkinParser::BeginHandler* parser, bool owned);
    // Elements of the type become custom widgets of the factory (see CSkinUIElementsHandler).
    bool AddCustomElementType(const char* name, DataModel::GUIWidgets::ICustomWidgetFactory* factory, bool owned);
    static const char* GetLanguageVersion() { return kLanguageVersion; }
    CSkinUIElementsHandler& GetHandler() { return m_Handler; }
    // Objects that the skin widget's owner registers by name, in order; an owned one is deleted with
    // the factory.
    bool RegisterObject(const char* name, Runtime::IDynamicObject* object, bool owned);
    int GetRegisteredObjectCount() const { return static_cast<int>(m_RegisteredObjects.size()); }
    // The first object registered under the name, or null.
    Runtime::IDynamicObject* FindRegisteredObject(const char* name) const;
    bool IsPreParsed() const { return m_PreParsed; }

private:
    bool PreParse(const char* source, bool isFile, const char* message);
    bool Load(const char* source, bool isFile, CModelState* state, const char* preParseMessage,
              const char* parseMessage);
    bool PreParseSkin(const Containers::IConstNamedAttributes& attributes);
    bool BeginSkin(const Containers::IConstNamedAttributes& attributes);
    bool EndSkin();
    void RegisterBuildHandlers();
    // True when the skin widget has, or will have once linked, a right-click action.
    bool SetUpRightClickAction(const Containers::IConstNamedAttributes& attributes);
    // True when the skin's size follows its content: always, except with a background image that is
    // not tiled, whose size in skin units then becomes the natural size.
    bool SetUpBackground(const Containers::IConstNamedAttributes& attributes, Core::C2DSize& naturalSize);
    // "width" and "height", the missing one taken from the skin widget's current size in skin units;
    // the given size when neither is given or there is no widget.
    Core::C2DSize ReadNaturalSize(const Containers::IConstNamedAttributes& attributes, const Core::C2DSize& size);
    // Places the skin widget's own widgets as the skin's top: a light widget, a native widget, or a
    // root container light widget in the native widget in light mode; the innermost cell pushed
    // becomes the root cell, hidden until the end of the build.
    void AttachRootWidget(const Containers::IConstNamedAttributes& attributes, bool mouseSensitive, bool autoSize,
                          const Core::C2DSize& naturalSize);
    void SetUpWindowOpacity(const Containers::IConstNamedAttributes& attributes);
    bool PublishWindowObjects();

    Core::IMessageLog* m_Log;
    CSkinParser* m_Parser;
    bool m_PreParsed = false;
    ISkinWidget* m_SkinWidget;
    bool m_RootContainer = false;
    bool m_ExtraContext = false;
    CSkinUIElementsHandler m_Handler;
    struct CRegisteredObject
    {
        Core::CCharString m_Name;
        Core::TOwnership<Runtime::IDynamicObject> m_Object;
    };
    std::vector<std::unique_ptr<CRegisteredObject>> m_RegisteredObjects;
};

} // namespace Morvane::AppEngine
