// Result codes of the 2D curve families. The message of a negative code N is
// string 65536 - N of the string table (resources/curves2d.rc).
#pragma once

namespace mvcurves2dresults {

// The settings dialogs' range check: finish not above start, or a step that
// is not above zero ("0, 10, 0" or "10, 0, 1"); the dialog stays open.
inline constexpr int InvalidRange = -316;
// A point cannot be put on a curve without the page's snap object.
inline constexpr int NoSnap = -99;

} // namespace mvcurves2dresults
