#pragma once

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IFunction.h"

namespace Morvane::Math
{

// A function built from a formula (T is IConstant, IFunction or IBinaryFunction) together with the
// names of the parameters, curves and surfaces the formula refers to. The skin model binds values to
// those names through the setters, which change the formula's placeholders in place: the function is
// never rebuilt, and its next evaluation reads the new values.
//
// Threads: nothing locks; the owner sets and evaluates from one thread at a time.
template <class T>
class TIParametrizedFunction
{
public:
    // The built function, which this object keeps owning.
    virtual T* GetFunction() const = 0;
    // Sets every placeholder of the name to value. False, changing nothing, for a null name or a name
    // the formula does not use as a parameter.
    virtual bool SetConstantParameter(const char* name, double value) = 0;
    // Gives every placeholder of the name one clone of function; the caller keeps its function. False,
    // cloning nothing, for a null name or a name the formula does not call with one argument.
    virtual bool SetFunctionParameter(const char* name, const IFunction& function) = 0;
    // The same for the names the formula calls with two arguments.
    virtual bool SetBinaryFunctionParameter(const char* name, const IBinaryFunction& function) = 0;
    // New iterators over the names, each name once, in no particular order; the caller calls Start
    // first and deletes the iterator. The names live as long as this object.
    virtual Containers::IConstValueIterator<const char*>* NewConstantParametersIterator() const = 0;
    virtual Containers::IConstValueIterator<const char*>* NewFunctionParametersIterator() const = 0;
    virtual Containers::IConstValueIterator<const char*>* NewBinaryFunctionParametersIterator() const = 0;
    virtual ~TIParametrizedFunction() = default;
};

} // namespace Morvane::Math
