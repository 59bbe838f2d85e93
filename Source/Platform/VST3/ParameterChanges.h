#pragma once

// The parameter changes of one block: one queue of (sample offset, normalized value) points per
// parameter. Room is fixed at construction (a number of queues, and points per queue), so that
// adding and clearing never allocate and run on the audio thread. ParameterChanges is created with
// one reference and release deletes it at 0; its queues belong to it and live as long as it, so
// their addRef and release change nothing.

#include "Platform/VST3/VST3Interfaces.h"

#include <atomic>
#include <memory>
#include <vector>

namespace MvPlatform
{

class ParameterValueQueue final : public IParamValueQueue
{
public:
    explicit ParameterValueQueue(int32 maxPoints = kDefaultMaxPoints);

    static constexpr int32 kDefaultMaxPoints = 128;

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

    ParamID getParameterId() override { return m_Id; }
    int32 getPointCount() override { return m_Count; }
    tresult getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
    // Points stay ordered by offset: a point at the offset of an existing one replaces its value, and
    // one before the last is inserted in its place. kOutOfMemory once the queue is full.
    tresult addPoint(int32 sampleOffset, ParamValue value, int32& index) override;

    void setParamID(ParamID id) { m_Id = id; }
    void clear() { m_Count = 0; }

private:
    struct Point
    {
        int32 offset;
        ParamValue value;
    };
    ParamID m_Id = 0;
    std::vector<Point> m_Points;
    int32 m_Count = 0;
};

class ParameterChanges final : public IParameterChanges
{
public:
    explicit ParameterChanges(int32 maxParameters = 0,
                              int32 maxPointsPerQueue = ParameterValueQueue::kDefaultMaxPoints);

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override;
    uint32 release() override;

    int32 getParameterCount() override { return m_Count; }
    IParamValueQueue* getParameterData(int32 index) override;
    IParamValueQueue* addParameterData(const ParamID& id, int32& index) override;

    // Empties every queue and the list; the room stays.
    void clearQueue();
    int32 getMaxParameters() const { return static_cast<int32>(m_Queues.size()); }

private:
    std::atomic<uint32> m_References{1};
    std::vector<std::unique_ptr<ParameterValueQueue>> m_Queues;
    int32 m_Count = 0;
};

} // namespace MvPlatform
