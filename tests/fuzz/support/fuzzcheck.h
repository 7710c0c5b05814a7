// FuzzCheck: a property a harness asserts besides "no crash, hang or leak".
// A broken property aborts with its description, which libFuzzer (and the
// corpus replay) report as a crash of the input at hand.
#pragma once

void FuzzCheck(bool holds, const char* property);
