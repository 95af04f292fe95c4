#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <memory>

class CObject;

// What the archive needs to know about a serializable class: its name in files, its schema,
// how to make an empty one, and its base for kind checks.
struct CRuntimeClass {
    const char* m_lpszClassName;
    uint16_t m_wSchema;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    bool IsDerivedFrom(const CRuntimeClass* base) const;
    std::unique_ptr<CObject> CreateObject() const;

    // Classes with a factory register themselves at start-up; the archive finds them by name.
    static void Register(const CRuntimeClass* cls);
    static const CRuntimeClass* FromName(QByteArrayView name);
};

// Declares the run-time class of a serializable class with dynamic creation.
#define KESTRANA_DECLARE_SERIAL(cls)                                                                         \
public:                                                                                                      \
    static const CRuntimeClass class##cls;                                                                   \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##cls; }                            \
    static CObject* CreateObject();

#define KESTRANA_IMPLEMENT_SERIAL(cls, base, schema)                                                         \
    CObject* cls::CreateObject() { return new cls; }                                                         \
    const CRuntimeClass cls::class##cls = {#cls, schema, &cls::CreateObject, &base::class##base};            \
    namespace {                                                                                              \
    const bool registered##cls = (CRuntimeClass::Register(&cls::class##cls), true);                          \
    }

// Declares the run-time class of a base class that files never create: kind checks, no factory.
#define KESTRANA_DECLARE_DYNAMIC(cls)                                                                        \
public:                                                                                                      \
    static const CRuntimeClass class##cls;                                                                   \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##cls; }

#define KESTRANA_IMPLEMENT_DYNAMIC(cls, base, schema)                                                        \
    const CRuntimeClass cls::class##cls = {#cls, schema, nullptr, &base::class##base};

#define KESTRANA_RUNTIME_CLASS(cls) (&cls::class##cls)
