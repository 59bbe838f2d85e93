/*
 * Declares the builders for strings, custom properties and their selector, and for elements that
 * only list ids. The first group creates objects in the target model during Begin, provided their
 * ids are referenced. The declarations create nothing: they mark the listed ids in PreParse, and
 * the persistent and exposed ones also add them to id lists of the build context in Begin. The
 * builders keep no state, so the context carries everything from one step to the next.
 */
#pragma once

#include "Morvane/SkinEngine/Model/ISkinModelElementBuilder.h"

namespace Morvane::AppEngine::ModelBuilders
{

// A writable string.
class CStringBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    // A refused id does not show in the result, which reflects the metadata only.
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A custom property.
class CPropertyBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// A read-only property that shows one of its candidates.
class CPropertySelectorBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    // Fails on an empty candidate list, with the selector already registered.
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// The declaration of persistent objects (PERSISTENT_PARAMS and PERSISTENT_OBJECTS).
class CPersistentObjectsBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    // Always returns true, even when neither attribute is present.
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// The declaration of objects exposed to scripts.
class CExposedObjectsBuilder : public ISkinModelElementBuilder
{
public:
    SModelElementSteps Steps() const override { return {.preParse = true}; }
    bool Begin(CSkinModelBuildContext& context,
               const Containers::IConstNamedAttributes& attributes) const override;
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

// The declaration of objects the skin needs; it only marks them in the pre-parse.
class CRequiredObjectsBuilder : public ISkinModelElementBuilder
{
public:
    // Begin is switched off by name because this class does not override it. Designated
    // initializers must follow the order of declaration, so begin stands before preParse.
    SModelElementSteps Steps() const override { return {.begin = false, .preParse = true}; }
    bool PreParse(CSkinModelBuildContext& context,
                  const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Morvane::AppEngine::ModelBuilders
