// Writes the benchmark's braced square lattice, SIDE x SIDE joints 100 in apart with one diagonal in every
// square, a hinge at the bottom-left joint, a roller at the bottom-right one and 1000 lb down on every top
// joint, to a ".trs" file: `kestrana-bench-make-lattice SIDE FILE [--editing-rules]`.
//
// The editing rules search every joint and member for each member drawn, which takes half an hour at 10^5
// joints. No member of the lattice ends on another member or crosses a joint, so the rules would only ever
// find the joints the drawing order already knows: by default the tool makes those joints, members, loads and
// supports itself, as the rules would, and writes them with the document's own header and records. With
// --editing-rules it draws the same lattice through them instead, which must give the same bytes.
#include "cli/CliInteraction.h"
#include "document/KestranaDoc.h"
#include "document/TrussBuilder.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"
#include "platform/Archive.h"
#include "platform/SafeFileWriter.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {
constexpr double kSpacing = 100.0;
constexpr double kLoad = -1000.0;
// What CTrussBuilder gives members, supports and loads.
constexpr int kHalfWidth = 7;
constexpr int kSupportSize = 7;
constexpr int kArrowLength = 50;
constexpr int kSupportLength = 100;

struct Node {
    int row;
    int col;
};

// The members in drawing order: each row's horizontals, then the verticals and diagonals down to the row
// before, so that the joints are made, and named, row by row from the bottom-left.
void ForEachMember(int side, const std::function<void(Node, Node)>& member) {
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col + 1 < side; ++col)
            member({row, col}, {row, col + 1});
        if (row == 0)
            continue;
        for (int col = 0; col < side; ++col) {
            member({row - 1, col}, {row, col});
            if (col + 1 < side)
                member({row - 1, col}, {row, col + 1});
        }
    }
}

void SetUp(CKestranaDoc& doc) {
    doc.OnNewDocument();
    TrussSettings s = doc.Model().Settings();
    s.nUnitFamily = 3000;
    s.nUnitSystem = 4010;
    s.nModulusUnit = 7050;
    s.dDefaultModulus = 29.0e6;
    s.nAreaUnit = 7000;
    s.dDefaultArea = 10.0;
    s.dGridScale = kSpacing;
    doc.Model().SetSettings(s);
}

QByteArray ThroughEditingRules(CKestranaDoc& doc, int side) {
    CTrussBuilder builder(doc);
    ForEachMember(side, [&builder](Node a, Node b) {
        builder.AddMember(a.col * kSpacing, a.row * kSpacing, b.col * kSpacing, b.row * kSpacing);
    });
    builder.AddHinge(0, 0);
    builder.AddRoller((side - 1) * kSpacing, 0, 0.0);
    for (int col = 0; col < side; ++col)
        builder.AddForce(col * kSpacing, (side - 1) * kSpacing, 0, kLoad);
    CArchive ar = CArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Buffer();
}

template <class T> void WriteList(CArchive& ar, const std::vector<std::unique_ptr<T>>& list) {
    ar.WriteCount(static_cast<uint32_t>(list.size()));
    for (const auto& e : list)
        ar.WriteObject(*e);
}

// The elements the editing rules would make for the same drawing, in their lists' order, numbered as the
// document numbers them for saving: the joints, then the drawing order (supports first, each put in front of
// the ones before it, then members and loads as added).
QByteArray Direct(CKestranaDoc& doc, int side) {
    const CTrussBuilder builder(doc);
    std::vector<std::unique_ptr<CJoint>> joints;
    std::vector<CJoint*> at(static_cast<size_t>(side) * side, nullptr);
    auto joint = [&](Node n) {
        CJoint*& j = at[static_cast<size_t>(n.row) * side + n.col];
        if (j == nullptr) {
            joints.push_back(std::make_unique<CJoint>(builder.ToLogical(n.col * kSpacing, n.row * kSpacing)));
            j = joints.back().get();
            j->SetCoords(n.col * kSpacing, n.row * kSpacing);
            j->SetCoordsSet(true);
        }
        return j;
    };
    std::vector<std::unique_ptr<CMember>> members;
    const TrussSettings& settings = doc.Model().Settings();
    ForEachMember(side, [&](Node a, Node b) {
        CJoint* j1 = joint(a);
        CJoint* j2 = joint(b);
        const CPoint p1 = j1->GetPos();
        const CPoint p2 = j2->GetPos();
        members.push_back(std::make_unique<CMember>(p1.x, p1.y, p2.x, p2.y, kHalfWidth));
        CMember& m = *members.back();
        m.SetJoint(END_1, j1);
        m.SetJoint(END_2, j2);
        j1->AddAdjacent(j2);
        j2->AddAdjacent(j1);
        m.SetName();
        m.SetModulus(settings.dDefaultModulus);
        m.SetArea(settings.dDefaultArea);
    });
    CJoint* left = joint({0, 0});
    CJoint* right = joint({0, side - 1});
    std::vector<std::unique_ptr<CFixedSupport>> hinges;
    hinges.push_back(std::make_unique<CFixedSupport>(left->GetPos().x, left->GetPos().y, left->GetPos().x,
                                                     left->GetPos().y - kSupportLength, kSupportSize));
    left->SetHinge(hinges.back().get());
    std::vector<std::unique_ptr<CRollerSupport>> rollers;
    rollers.push_back(std::make_unique<CRollerSupport>(right->GetPos().x, right->GetPos().y,
                                                       right->GetPos().x, right->GetPos().y - kSupportLength,
                                                       kSupportSize));
    rollers.back()->SetAngle(0.0);
    right->SetRoller(rollers.back().get());
    std::vector<std::unique_ptr<CForce>> forces;
    for (int col = 0; col < side; ++col) {
        CJoint* j = joint({side - 1, col});
        const CPoint p = j->GetPos();
        forces.push_back(std::make_unique<CForce>(p.x, p.y, p.x + kArrowLength, p.y, KIND_FORCE_TAIL));
        forces.back()->SetComponents(0, kLoad);
        forces.back()->AlignToComponents();
        j->SetForce(forces.back().get());
    }

    int32_t index = 0;
    for (const auto& j : joints)
        j->SetIndex(++index);
    rollers.back()->SetIndex(++index);
    hinges.back()->SetIndex(++index);
    for (const auto& m : members)
        m->SetIndex(++index);
    for (const auto& f : forces)
        f->SetIndex(++index);
    for (const auto& j : joints)
        j->StoreReferenceIndices();
    for (const auto& m : members)
        m->StoreReferenceIndices();

    // The header is the document's own, saved with no elements but with the joint counter the lattice left.
    CArchive empty = CArchive::ForStoring();
    doc.Serialize(empty);
    CArchive noLists = CArchive::ForStoring();
    for (int list = 0; list < 5; ++list)
        noLists.WriteCount(0);
    doc.Model().Extensions().Serialize(noLists);
    if (!empty.Buffer().endsWith(noLists.Buffer()))
        throw std::runtime_error("the empty document's file does not end in five empty lists");
    CArchive ar = CArchive::ForStoring();
    ar.WriteBytes(QByteArrayView(empty.Buffer()).chopped(noLists.Buffer().size()));
    WriteList(ar, joints);
    WriteList(ar, members);
    WriteList(ar, forces);
    WriteList(ar, rollers);
    WriteList(ar, hinges);
    doc.Model().Extensions().Serialize(ar);
    return ar.Buffer();
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool editingRules = argc == 4 && std::strcmp(argv[3], "--editing-rules") == 0;
    const int side = argc == 3 || editingRules ? std::atoi(argv[1]) : 0;
    if (side < 2) {
        std::fputs("usage: kestrana-bench-make-lattice SIDE FILE.trs [--editing-rules]\n", stderr);
        return 64;
    }
    CCliInteraction ui;
    CKestranaDoc doc(ui);
    SetUp(doc);
    QByteArray bytes;
    try {
        bytes = editingRules ? ThroughEditingRules(doc, side) : Direct(doc, side);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    QString error;
    if (!ui.Messages().isEmpty() || !CSafeFileWriter::Write(QString::fromLocal8Bit(argv[2]), bytes, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error.isEmpty() ? ui.Messages().join('\n') : error));
        return 1;
    }
    return 0;
}
