/*
 * Copies a document's model into a CStaticsTruss, the form the hand methods work on. Joints go in
 * first, because loads, supports, members and reactions refer to them by the index that AddJoint
 * returns. The results of the solution are added last, and only for a solved model.
 */
#include "reports/HandMethodInput.h"

#include "analysis/FreeMotion.h"
#include "document/KestranaDoc.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "model/RollerSupport.h"
#include "model/TrussModel.h"

#include <unordered_map>

CStaticsTruss HandMethodTruss(const CKestranaDoc& doc) {
    const CTrussModel& model = doc.Model();
    CStaticsTruss truss;
    // Leads from the model's joint pointers to the truss's indices; the later loops depend on it
    // being complete.
    std::unordered_map<const CJoint*, int> index;
    for (const auto& joint : model.Joints()) {
        const int j = truss.AddJoint(joint->GetName(), joint->GetX(), joint->GetY(), joint.get());
        index[joint.get()] = j;
        if (const CForce* force = joint->GetForce())
            truss.SetLoad(j, force->GetFx(), force->GetFy());
        int16_t kind = KIND_NONE;
        double nx = 0.0;
        double ny = 0.0;
        // Any support that is not a roller is entered as a hinge; the direction nx, ny is used for
        // a roller alone.
        if (joint->GetSupport(kind, nx, ny)) {
            if (kind == KIND_ROLLER)
                truss.SetRoller(j, nx, ny);
            else
                truss.SetHinge(j);
        }
    }
    // at() throws if a member's end is not among the model's joints, rather than quietly adding
    // index 0 as operator[] would.
    for (const auto& member : model.Members())
        truss.AddMember(index.at(member->GetJoint1()), index.at(member->GetJoint2()), member->GetForce(),
                        member.get());
    truss.SetUnits(doc.GetForceUnitString(), doc.GetLengthUnitString());
    // An unsolved model has geometry, loads and units but no SetSolution call.
    if (!model.IsSolved())
        return truss;
    std::vector<CStaticsTruss::Reaction> reactions;
    for (const auto& r : model.Reactions())
        reactions.push_back({index.at(r->GetJoint()), r->GetRx(), r->GetRy()});
    std::vector<int> moving;
    for (const CJointMotion& motion : doc.GetFreeMotion()) {
        // A motion whose joint is not in this model is passed over, unlike a reaction, whose joint
        // must be found.
        if (const auto at = index.find(motion.pJoint); at != index.end())
            moving.push_back(at->second);
    }
    truss.SetSolution(doc.IsSolutionValid(), std::move(reactions), std::move(moving),
                      CFreeMotion::Sentence(doc.GetFreeMotion()));
    return truss;
}
