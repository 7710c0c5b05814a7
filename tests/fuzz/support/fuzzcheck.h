// FuzzCheck: a property a harness asserts besides "no crash, hang or leak".
// A broken property aborts with its description, which libFuzzer (and the
// corpus replay) report as a crash of the input at hand.
#pragma once

void FuzzCheck(bool holds, const char* property);

// The picture limit (mvpicturelimit.h) of the harnesses that read pictures
// inside objects and pages: 256 x 256 pixels.
constexpr long long FuzzPicturePixelLimit = 256 * 256;
