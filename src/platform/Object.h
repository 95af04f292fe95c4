/*
 * Gives serializable objects a virtual class descriptor, on which IsKindOf relies, and a Serialize
 * hook that does nothing unless overridden.
 */
#pragma once

#include "platform/RuntimeClass.h"

class CArchive;

// Root of every serializable object.
class CObject {
public:
    static const CRuntimeClass classCObject;

    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};
