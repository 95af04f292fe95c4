#pragma once

class CKestranaDoc;

// Base 6 ft, height 4 ft, a pin at A (0, 0), a roller at B (6, 0), P = 1000 lb down at the apex C (3, 4), in
// feet and pounds. By the method of joints: at C, 2 (4/5) F = P gives the inclined members 5P/8 = 625 lb in
// compression; at A, the base carries (3/5) 625 = 3P/8 = 375 lb in tension; each support carries P/2 = 500 lb
// up.
void BuildIsoscelesTriangle(CKestranaDoc& doc);
