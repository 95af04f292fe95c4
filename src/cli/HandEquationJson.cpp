/*
 * Writes forces and equation terms as keys into a JSON object that the caller has already opened
 * and will close.
 */
#include "cli/HandEquationJson.h"

#include "analysis/HandEquation.h"
#include "analysis/StaticsTruss.h"
#include "cli/JsonWriter.h"

// The index counts members or joints depending on IsMember, so the kind is tested before the name
// is looked up.
void WriteForceKeys(CJsonWriter& json, const CStaticsTruss& truss, const CHandUnknown& force) {
    if (force.IsMember()) {
        json.Key("member");
        json.Value(truss.MemberAt(force.index).name);
        return;
    }
    json.Key("reaction");
    json.Value(truss.JointAt(force.index).name);
    json.Key("component");
    json.Value(force.ComponentName());
}

void WriteEquationTerms(CJsonWriter& json, const CStaticsTruss& truss, const CHandEquation& equation) {
    json.Key("terms");
    json.BeginArray();
    // An equation with no terms still gets an empty array and its constant.
    for (const CHandEquation::Term& t : equation.Terms()) {
        json.BeginObject();
        WriteForceKeys(json, truss, t.unknown);
        json.Key("coefficient");
        json.Value(t.coefficient);
        json.EndObject();
    }
    json.EndArray();
    json.Key("constant");
    json.Value(equation.Constant());
}
