/*
 * Instantiates the static factories that create the circle and the square through their shape
 * interface.
 */
#include "ShapeTestTypes.h"

#include "Morvane/Runtime/TStaticFactory.h"

template struct Morvane::Runtime::TStaticFactory<SerializationTest::CCircle, SerializationTest::IShape>;
template struct Morvane::Runtime::TStaticFactory<SerializationTest::CSquare, SerializationTest::IShape>;
