#pragma once

#include "platform/Archive.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

// Names order by their bytes in the file's code page, compared unsigned, so upper case comes before lower
// case and letters such as "É" after every ASCII character.
bool NameBytesLess(const QByteArray& a, const QByteArray& b);
// The same order on names: < 0, 0, > 0. Member names, the Sort command and the export use it.
int CompareElementNames(const QString& a, const QString& b);

// Sorts elements (or owning pointers to them) by name, keeping the order of equal names.
template <class Ptr> void StableSortByName(std::vector<Ptr>& list) {
    std::vector<std::pair<QByteArray, Ptr>> keyed;
    keyed.reserve(list.size());
    for (Ptr& e : list)
        keyed.emplace_back(CArchive::ToCodePage1252(e->GetName()), std::move(e));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return NameBytesLess(a.first, b.first); });
    for (size_t i = 0; i < keyed.size(); ++i)
        list[i] = std::move(keyed[i].second);
}
