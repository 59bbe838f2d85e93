#pragma once

// Making the objects of one skin model visible in another: the plug-in's scripted models inside the
// editor's skin and inside each other, a containing skin's objects inside a sub-skin. An object taken
// over is registered in the target under the source model's name, ".", and its own identifier; the
// objects of a model without a name keep their own identifiers. Every add goes through the target's
// dictionary, which reports a taken identifier as an error; that add fails and the walk goes on.

namespace Morvane::AppEngine
{

class ISkinModel;
class ISkinModelExposure;

// Shows a model that lives on another thread inside the target through multi-thread proxies. A named
// source whose name the filter exposes (or any named source without filter) gets one object under its
// name that offers INamedObjectsFactory, through which any object of the source is created by
// identifier as a proxy. Each exposed object of the source that is a surface, curve, custom property,
// parameter or string (writable before read-only, in that order) is registered behind a proxy bound to
// both models' thread invokers: the target reads a cached copy on its own thread and writes land on
// the source's thread. Other kinds (actions, events, groups) are not shown. The proxies and the
// factory object are owned by the target. True when every add succeeded.
//
// Threads: runs on the target's thread and reads the source's name and dictionaries there, so the
// source must be built and idle meanwhile; the source must outlive the target's use of the proxies.
bool ExposeSubModel(ISkinModel& target, ISkinModel& source, ISkinModelExposure* filter);

// Registers each exposed object of the source that the filter (null: every one) exposes under its
// prefixed identifier in the target's dictionary of all objects, not owned. True when every add
// succeeded.
bool ExposeModelObjects(ISkinModel& target, ISkinModel& source, ISkinModelExposure* filter);

// As ExposeModelObjects, over every object of the source, with an identifier added only when the
// include filter (if any) exposes it and the exclude filter (if any) does not.
bool ExposeAllModelObjects(ISkinModel& target, ISkinModel& source, ISkinModelExposure* include,
                           ISkinModelExposure* exclude);

// The objects added not owned still belong to the source: the target must drop them (clearing it, or
// RemoveModelObjects for an unnamed source) before the source goes. Both models run on the calling
// thread.

} // namespace Morvane::AppEngine
