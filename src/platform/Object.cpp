/*
 * Implements run-time class checks by walking base pointers, and creation by name through a
 * registry that maps class names to their descriptors.
 */
#include "platform/Object.h"

#include <QByteArray>
#include <map>
#include <string>

const CRuntimeClass CObject::classCObject = {"CObject", 0xFFFF, nullptr, nullptr};

void CObject::Serialize(CArchive&) {}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
        if (c == base)
            return true;
    }
    return false;
}

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const {
    // A class without a factory gives an empty pointer.
    return std::unique_ptr<CObject>(m_pfnCreateObject ? m_pfnCreateObject() : nullptr);
}

namespace {
std::map<std::string, const CRuntimeClass*, std::less<>>& Registry() {
    // Built on first use, because classes register during static initialization, whose order
    // across source files is not fixed.
    static std::map<std::string, const CRuntimeClass*, std::less<>> registry;
    return registry;
}
} // namespace

// A second class with the same name replaces the first.
void CRuntimeClass::Register(const CRuntimeClass* cls) { Registry()[cls->m_lpszClassName] = cls; }

const CRuntimeClass* CRuntimeClass::FromName(QByteArrayView name) {
    auto it = Registry().find(std::string_view(name.data(), static_cast<size_t>(name.size())));
    return it == Registry().end() ? nullptr : it->second;
}
