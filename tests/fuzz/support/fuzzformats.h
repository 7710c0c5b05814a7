// The selector bytes that open each harness's input, shared by the harnesses
// and the seed writer so that both read the same layout. Every byte value is
// a valid selector: fields are taken modulo their ranges. The page harness
// has no selector: its whole input is a page file.
#pragma once

#include <cstdint>

// objects: the first byte is a mode (low seven bits, modulo the count) and
// the plain-stream flag.
enum fuzzobjectsmode : uint8_t {
    // The rest is a memory image of embedded objects, as WriteEmbeddedObject
    // writes them one after another; each frame's class name picks the class.
    FuzzObjectFrames = 0,
    // The next byte picks a registered class (its place among the classes
    // ordered by name), the one after it the class version; the rest is the
    // body, which the harness frames itself.
    FuzzObjectBody = 1,
    // The rest is a run of object references (the entries of a drawn-object
    // list), whose objects the type-id factory makes.
    FuzzObjectReferences = 2,
    FuzzObjectModeCount = 3,
};
// Read through a plain platform stream (no object references) instead of the
// program's memory input stream.
constexpr uint8_t FuzzObjectPlainStream = 0x80;

// mathtext: the first byte holds the locale, the text's encoding and the
// flags of TidyMathText.
enum fuzzmathtextlocale : uint8_t {
    FuzzMathEnglish = 0,     // decimal point
    FuzzMathGerman = 1,      // decimal comma
    FuzzMathRightToLeft = 2, // an Arabic locale with a right-to-left language module
    FuzzMathCustom = 3,      // a locale of the user's making: non-ASCII separators
};
constexpr uint8_t FuzzMathLocaleMask = 0x03;
// The text is UTF-8; without the flag it is UTF-16LE code units.
constexpr uint8_t FuzzMathUtf8 = 0x04;
// TidyMathText's flags sit in the high nibble (all four set: TidyAll).
constexpr int FuzzMathTidyShift = 4;
// The same text typed as a 3D equation takes two bits of that nibble too:
// "Plot as 2D equation", and a spherical meaning of "r=".
constexpr uint8_t FuzzMathPlotAs2d = 0x10;
constexpr uint8_t FuzzMathSpherical = 0x20;

// evaluator: the first byte holds the evaluator's set-up and the encoding.
constexpr uint8_t FuzzEvaluatorVariableMask = 0x03;   // main variable: x, t, θ, y
constexpr uint8_t FuzzEvaluatorConstants = 0x04;      // bind a list with constants a and k
constexpr uint8_t FuzzEvaluatorSecondaryTerms = 0x08; // add secondary terms y and t
constexpr uint8_t FuzzEvaluatorRadians = 0x10;        // parse in radians (else degrees)
constexpr uint8_t FuzzEvaluatorDecimalComma = 0x20;   // user locale with a decimal comma
constexpr uint8_t FuzzEvaluatorUtf16 = 0x80;          // UTF-16LE text (else UTF-8)

// cxtranslator: the first byte holds the set-up and the encoding.
constexpr uint8_t FuzzCxVariable = 0x01;  // build with the variable z (else none)
constexpr uint8_t FuzzCxConstants = 0x02; // constants a, b, c, d before building
constexpr uint8_t FuzzCxPageReplacements = 0x04; // the page's j→i, SQR→SQRT, π→pi, ±→+ and lower case first
constexpr uint8_t FuzzCxUtf16 = 0x80;            // UTF-16LE text (else UTF-8)

// control: the first byte says how the container hands the properties over
// (low seven bits, modulo the count) and, for params, their encoding.
enum fuzzcontrolsource : uint8_t {
    // The rest is the properties stream (IPersistStreamInit::Load).
    FuzzControlStream = 0,
    // The rest is the "Contents" stream of a storage (IPersistStorage::Load).
    FuzzControlStorage = 1,
    // The rest is a page's params, one "name=value" a line (the first "="
    // ends the name), in a property bag (IPersistPropertyBag::Load).
    FuzzControlParams = 2,
    FuzzControlSourceCount = 3,
};
// The params are UTF-16LE code units (else UTF-8, as a page's text gives them).
constexpr uint8_t FuzzControlUtf16 = 0x80;

// symbolic: the first byte holds the text's encoding as mathtext's does
// (FuzzMathUtf8; its other bits are unused), so each corpus serves the other.

// mathml: the first byte holds the document's encoding as mathtext's does
// (FuzzMathUtf8); its top five bits add to a base size of 8 pixels.

// ddecommand: the first byte holds the text's encoding (UTF-8 with this
// bit, else UTF-16LE code units); the rest is the command text.
constexpr uint8_t FuzzDdeCommandUtf8 = 0x01;

// startpoints: the first byte holds the text's encoding (UTF-8 with this
// bit, else UTF-16LE code units) and the locale (a decimal comma and ";"
// as list separator with the other bit); the rest is the point-set text.
constexpr uint8_t FuzzStartPointsUtf8 = 0x01;
constexpr uint8_t FuzzStartPointsGerman = 0x02;

// layout: the first byte says what the rest is (modulo the count): a
// designer file (the command bars' layout text, UTF-8), a toolbar layout
// file (".mvc", INI text) or a docking-pane layout (UTF-8).
enum fuzzlayoutkind : uint8_t {
    FuzzLayoutDesigner = 0,
    FuzzLayoutToolbarFile = 1,
    FuzzLayoutDocking = 2,
    FuzzLayoutKindCount = 3,
};

// datafile: the first byte chooses how the rest, a data file's bytes, is
// read: the first line as the column headers with this bit; fields
// separated by a tab (FuzzDataFileTab), a comma (FuzzDataFileComma) or
// else ";". The file's text, decoded, is also pasted into a data-entry
// grid that takes a first line with a letter as its headers. The bits
// above FuzzDataFilePieceShift, plus 1, are the size of the pieces in
// which the bytes are also read (1 to 32), which must read the same.
constexpr uint8_t FuzzDataFileHeaders = 0x01;
constexpr uint8_t FuzzDataFileTab = 0x02;
constexpr uint8_t FuzzDataFileComma = 0x04;
constexpr int FuzzDataFilePieceShift = 3;
