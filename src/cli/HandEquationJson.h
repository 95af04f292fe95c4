#pragma once

class CHandEquation;
class CHandUnknown;
class CJsonWriter;
class CStaticsTruss;

// What the hand methods' JSON writes of a force and of an equation's unknowns, alike for every command.
// A member by its name, a reaction by its joint and component.
void WriteForceKeys(CJsonWriter& json, const CStaticsTruss& truss, const CHandUnknown& force);
// "terms": [{force keys, "coefficient"}], then "constant".
void WriteEquationTerms(CJsonWriter& json, const CStaticsTruss& truss, const CHandEquation& equation);
