#pragma once

// How a solution ended. NoJoints and ZeroLengthMember leave the truss and its results as they were; Singular
// (the stiffness could not be factored) and NonFinite (the arithmetic ran out of range) leave a failed
// solution, all results zero, with the motion the truss is free to make when one was found; Solved leaves
// the results.
enum class ESolveOutcome { NoJoints, ZeroLengthMember, Singular, NonFinite, Solved };
