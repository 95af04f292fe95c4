/*
 * Sketches the triangle and its load into the given document; solving it is left to the caller.
 */
#include "support/IsoscelesTriangle.h"

#include "document/TrussBuilder.h"

void BuildIsoscelesTriangle(CKestranaDoc& doc) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 6, 0);
    b.AddMember(6, 0, 3, 4);
    b.AddMember(3, 4, 0, 0);
    b.AddHinge(0, 0);
    b.AddRoller(6, 0, 0.0);
    b.AddForce(3, 4, 0, -1000);
}
