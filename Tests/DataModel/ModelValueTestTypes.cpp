#include "ModelValueTestDoubles.h"

#include "Morvane/Runtime/TStaticFactory.h"

template struct Morvane::Runtime::TStaticFactory<ModelValueTest::CFunctionA, Morvane::Math::IFunction>;
template struct Morvane::Runtime::TStaticFactory<ModelValueTest::CFunctionB, Morvane::Math::IFunction>;
template struct Morvane::Runtime::TStaticFactory<ModelValueTest::CNumberValue,
                                                 Morvane::DataModel::Objects::IDynamicPropertyValue>;
