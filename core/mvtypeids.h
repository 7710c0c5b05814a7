// Type ids of the drawn classes of the 2D, statistics and complex-number
// pages (mvaxisobject::GetTypeId), named once: each class's TypeId is the
// name below, and code that asks for a kind without the class's header
// uses the same name. Equations use their type code (0 to 64) as their id.
// The values are written in page files and never change. The 3D classes
// (ids 500 to 703) carry theirs in their own headers too; the ones the 3D
// page builds from its commands are named below (mv3dtypeid).
#pragma once

#include <cstdint>

enum mvtypeid : int32_t {
    TYPE_INTEGRAL_EQUATION = 33,           // mvintegralequation
    TYPE_GRADIENT_EQUATION = 62,           // mvgradientequation
    TYPE_REFLECTION_EQUATION = 63,         // mvreflectionyequalsxequation
    TYPE_Y_OF_X_BRANCH = 100,              // y=f(x): mvyfxexpression
    TYPE_Y_INEQUALITY_BRANCH = 101,        // mvyfxinequalityexpression
    TYPE_BY_CASES_BRANCH = 104,            // mvbycasesexpression
    TYPE_STRAIGHT_LINE_BRANCH = 107,       // y=mx+c: mvyequalsmxpluscexpression
    TYPE_X_OF_Y_BRANCH = 110,              // mvxfyexpression
    TYPE_X_INEQUALITY_BRANCH = 111,        // mvxfyinequalityexpression
    TYPE_IMPLICIT_BRANCH = 120,            // mvimplicitscanexpression
    TYPE_FIRST_ORDER_DE_BRANCH = 130,      // mvfirstorderdifferentialexpression
    TYPE_SECOND_ORDER_DE_BRANCH = 131,     // mvsecondorderdifferentialexpression
    TYPE_POLAR_BRANCH = 140,               // mvpolarexpression
    TYPE_THETA_BRANCH = 141,               // mvthetaexpression
    TYPE_PARAMETRIC_BRANCH = 150,          // mvparametricexpression
    TYPE_Y_OF_X_GRADIENT_BRANCH = 162,     // mvyfxgradientexpression
    TYPE_X_OF_Y_GRADIENT_BRANCH = 163,     // mvxfygradientexpression
    TYPE_PARAMETRIC_GRADIENT_BRANCH = 164, // mvparametricgradientexpression
    TYPE_POLAR_GRADIENT_BRANCH = 165,      // mvpolargradientexpression
    TYPE_EXPRESSION = 199,                 // mvexpression, the base of the branches
    TYPE_AXIS_OBJECT = 200,                // mvaxisobject itself, text boxes, images and the like
    TYPE_FREE_POINT = 201,                 // mvcursor
    TYPE_VECTOR_CURSOR = 202,              // mvvectorcursor
    TYPE_INTERSECTION_POINT = 203,         // mvintersectioncursor
    TYPE_MID_POINT = 204,                  // mvmidpointcursor
    TYPE_TANGENT = 205,                    // mvtangentobject
    TYPE_ASYMPTOTE = 206,                  // mvasymptoteobject
    TYPE_EVOLUTE = 207,                    // mvevoluteobject
    TYPE_LINE_FROM_ONE_POINT = 208,        // mvlinefromonepointobject
    TYPE_LINE_FROM_TWO_POINTS = 209,       // mvlinefromtwopointsobject
    TYPE_LINE_FROM_POINT_AND_LINE = 210,   // mvlinefrompointandlineobject
    TYPE_MID_POINT_OBJECT = 211,           // mvmidpointobject
    TYPE_RATIO_OBJECT = 212,               // mvratioobject
    TYPE_MEAN_OBJECT = 213,                // mvcentroidobject
    TYPE_VECTOR = 214,                     // mvvectorobject
    TYPE_DEPENDENT_VECTOR = 215,           // mvdependentvectorobject
    TYPE_JOIN_VECTOR = 216,                // mvdependentjoinvectorobject
    TYPE_CALCULATE_VECTOR = 217,           // mvdependentcalculatevectorobject
    TYPE_QUADRATIC = 218,                  // mvquadraticobject
    TYPE_CUBIC = 219,                      // mvcubicobject
    TYPE_BEST_FIT = 220,                   // mvbestfitpolynomialobject
    TYPE_REGRESSION_LINE = 221,            // mvregressionlineobject
    TYPE_RESIDUALS = 222,                  // mvleastsquaresresidualsobject
    TYPE_QUADRANTS_TEST = 223,             // mvquadrantstestobject
    TYPE_XGX_ITERATION = 224,              // mvxgxiterationobject
    TYPE_NEWTON_RAPHSON = 225,             // mvnewtonraphsoniterationobject
    TYPE_BISECTION = 226,                  // mvbisectionmethoditerationobject
    TYPE_CIRCLE = 227,                     // mvcircleobject
    TYPE_CIRCLE_FROM_THREE_POINTS = 228,   // mvcirclefromthreepointsobject
    TYPE_CIRCLE_CENTRE_OBJECT = 229,       // mvcirclecentreobject
    TYPE_INVERSION = 230,                  // mvinversionobject
    TYPE_ELLIPSE = 231,                    // mvellipseobject
    TYPE_CONIC = 232,                      // mvconicobject
    TYPE_CONIC_BY_ECCENTRICITY = 233,      // mvconicbyeccentricityobject
    TYPE_PERPENDICULAR_BISECTOR = 234,     // mvperpendicularbisectorobject
    TYPE_ANGLE_BISECTOR = 235,             // mvanglebisectorobject
    TYPE_LOCUS = 236,                      // mvlocusobject: never drawn by the dependency walks
    TYPE_AREA = 237,                       // mvareaobject
    TYPE_SHAPE = 238,                      // mvgroupobject
    TYPE_ROTATION = 239,                   // mvrotationtransformationobject
    TYPE_ENLARGEMENT = 240,                // mvenlargementtransformationobject
    TYPE_REFLECTION = 241,                 // mvreflectiontransformationobject
    TYPE_TRANSLATION = 242,                // mvtranslationtransformationobject
    TYPE_REFLECTION_IN_AXIS = 243,         // mvaxisreflectiontransformationobject
    TYPE_SHEAR_OR_STRETCH = 244,           // mvshearorstretchtransformationobject
    TYPE_MATRIX_TRANSFORMATION = 245,      // mvmatrixtransformationobject
    TYPE_EQUALLY_SPACED_POINTS = 246,      // mvequallyspacedpointgroup
    TYPE_DATA_SET_GROUP = 247,       // mvdatasetgroupobject: a data set of the 2D page, a shape of its points
    TYPE_EQUATION_SOLVER = 248,      // mvequationsolverobject
    TYPE_INTERSECTION_SOLVER = 249,  // mvintersectionsolverobject
    TYPE_RAW_DATA_SET = 250,         // mvrawdatasetobject
    TYPE_GROUPED_DATA_SET = 251,     // mvgroupeddatasetobject
    TYPE_HISTOGRAM = 252,            // mvhistogramobject
    TYPE_PROBABILITY_BY_AREA = 253,  // mvprobabilitybyareaobject
    TYPE_CUMULATIVE_FREQUENCY = 254, // mvcumulativefrequencyobject
    TYPE_CUMFREQ_MEASUREMENTS = 255, // mvcumfreqmeasurementsobject
    TYPE_BOX_AND_WHISKER = 256,      // mvboxandwhiskerobject
    TYPE_DISTRIBUTION = 257,         // mvdistributionbaseobject
    TYPE_RECTANGULAR_DISCRETE = 258, // mvrectangulardiscretedistributionobject
    TYPE_RECTANGULAR_CONTINUOUS = 259,    // mvrectangularcontinuousdistributionobject
    TYPE_BINOMIAL = 260,                  // mvbinomialdistributionobject
    TYPE_POISSON = 261,                   // mvpoissondistributionobject
    TYPE_GEOMETRIC = 262,                 // mvgeometricdistributionobject
    TYPE_USER_DEFINED_DISTRIBUTION = 263, // mvuserdefineddistributionobject
    TYPE_NORMAL = 264,                    // mvnormaldistributionobject
    TYPE_F_OF_X_DISTRIBUTION = 265,       // mvfofxdistributionobject
    TYPE_DISCRETE_CALCULATIONS = 266,     // mvdiscreteprobabilitycalcsobject
    TYPE_CONTINUOUS_CALCULATIONS = 267,   // mvcontinuouspdfcalcsobject
    TYPE_DOT_PLOT = 268,                  // mvdotplotobject
    TYPE_SAMPLE_MEANS = 269,              // mvsamplemeansobject
    TYPE_MEAN_THREE_SD = 270,             // mvmeanplusminusthreestdsobject
    TYPE_LINE_GRAPH = 271,                // mvlinegraphobject
    TYPE_MOVING_AVERAGE = 272,            // mvmovingaverageobject
    TYPE_XF_RAW_DATA_SET = 273,           // mvxfrawdatasetobject
    TYPE_SCRIBBLE = 274,                  // mvscribbleobject
    TYPE_MACLAURIN_SERIES = 275,          // mvmaclaurinseriesobject
    TYPE_VECTOR_LINE = 276,               // mvvectorlineobject
    TYPE_CLOSEST_POINT_OBJECT = 277,      // mvclosestpointonlineobject
    TYPE_PARAMETRIC_VECTOR = 278,         // mvparametricvectorobject
    TYPE_DEPENDENT_TEXTBOX = 279,         // mvdependenttextbox
    TYPE_ANGLE_MEASURE = 280,             // mvanglemeasureobject
    TYPE_XY_ATTRIBUTE_PLOT = 281,         // mvxyattributeplotobject
    TYPE_DYNAMIC_LOCUS = 282,             // mvdynamiclocusobject
    TYPE_POINT_LOCUS = 283,               // mvdynamicpointlocusobject
    TYPE_CIRCLE_LOCUS = 284,              // mvdynamiccirclelocusobject
    TYPE_LINE_LOCUS = 285,                // mvdynamiclinelocusobject
    TYPE_LINE_SEGMENT_LOCUS = 286,        // mvdynamiclinesegmentlocusobject
    TYPE_VECTOR_LOCUS = 287,              // mvdynamicvectorlocusobject
    TYPE_GROUP_LOCUS = 288,               // mvdynamicgrouplocusobject
    TYPE_DEPENDENT_MATHS_TEXTBOX = 289,   // mvdependentmathstextbox
    TYPE_COMPLEX_NUMBER = 290,            // mvcomplexnumberobject
    TYPE_COMPLEX_CALCULATION = 291,       // mvcomplexnumbercalcsobject
    TYPE_COMPLEX_TRANSFORMATION = 292,    // mvcomplextransformationobject
    TYPE_PARAMETRIC_ELLIPSE = 293,        // mvparametricellipseobject
    TYPE_FRACTAL = 294,                   // mvfractalobject
    TYPE_MEAN = 400,                      // mvcentroidcursor
    TYPE_CIRCLE_CENTRE = 401,             // mvcirclecentrecursor
    TYPE_CLOSEST_POINT = 402,             // mvclosestpointonlinecursor
    TYPE_RATIO = 403,                     // mvratiocursor
};

// The first and last curve branch (mvexpression subclasses).
constexpr int32_t TYPE_FIRST_BRANCH = TYPE_Y_OF_X_BRANCH;
constexpr int32_t TYPE_LAST_BRANCH = TYPE_POLAR_GRADIENT_BRANCH;
// The objects whose construction is edited in their own dialog, and the
// distributions.
constexpr int32_t TYPE_FIRST_EDITED_OBJECT = TYPE_LINE_FROM_ONE_POINT;
constexpr int32_t TYPE_LAST_EDITED_OBJECT = TYPE_MATRIX_TRANSFORMATION;
constexpr int32_t TYPE_FIRST_DISTRIBUTION = TYPE_RECTANGULAR_DISCRETE;
constexpr int32_t TYPE_LAST_DISTRIBUTION = TYPE_F_OF_X_DISTRIBUTION;

// Equations: the id is the equation's type code.
constexpr bool IsEquationType(int32_t id) {
    return id >= 0 && id <= 64;
}
// Curve branches (mvexpression subclasses).
constexpr bool IsBranchType(int32_t id) {
    return id >= TYPE_FIRST_BRANCH && id <= TYPE_LAST_BRANCH;
}
// Groups and transformations, which a deferred recalculation leaves to the page.
constexpr bool IsGroupOrTransformationType(int32_t id) {
    return id >= TYPE_SHAPE && id <= TYPE_MATRIX_TRANSFORMATION;
}

// The 3D classes the 3D page's commands build (each class's own header
// holds the same value).
enum mv3dtypeid : int32_t {
    TYPE_3D_CENTROID_POINT = 503,                   // mv3dcentroidcursor
    TYPE_3D_CLOSEST_POINT = 504,                    // mv3dclosestpointonlinecursor
    TYPE_3D_STRAIGHT_LINE = 506,                    // mv3dstraightlinebaseobject
    TYPE_3D_NORMAL_LINE = 507,                      // mv3dnormallineobject
    TYPE_3D_LINE_FROM_VECTOR = 508,                 // mv3dlinefromvectorobject
    TYPE_3D_TANGENT = 509,                          // mv3dtangentobject
    TYPE_3D_VECTOR = 510,                           // mv3dvectorobject
    TYPE_3D_DEPENDENT_VECTOR = 511,                 // mv3ddependentvectorobject
    TYPE_3D_CALCULATED_VECTOR = 512,                // mv3ddependentcalculatevectorobject
    TYPE_3D_JOIN_VECTOR = 513,                      // mv3ddependentjoinvectorobject
    TYPE_3D_NORMAL_VECTOR = 514,                    // mv3dnormalvectorobject
    TYPE_3D_CURVE_VECTOR = 515,                     // mv3dparametriccurvevectorobject
    TYPE_3D_PLANE = 516,                            // mv3dplaneobject
    TYPE_3D_TANGENT_PLANE = 517,                    // mv3dtangentplaneobject
    TYPE_3D_PLANE_FROM_VECTOR = 518,                // mv3dplanefromvectorobject
    TYPE_3D_PLANE_FROM_POINT_AND_LINE = 519,        // mv3dplanefrompointandlineobject
    TYPE_3D_PLANE_FROM_TWO_LINES = 520,             // mv3dplanefromtwolinesobject
    TYPE_3D_USER_DEFINED_PLANE = 521,               // mv3duserdefinedplaneobject
    TYPE_3D_SHORTEST_DISTANCE = 526,                // mv3dlinesshortestdistanceobject
    TYPE_3D_PLANES_INTERSECTION_LINE = 529,         // mv3dplanesintersectionlineobject
    TYPE_3D_ROTATION = 531,                         // mv3drotationtransformationobject
    TYPE_3D_REFLECTION = 532,                       // mv3dreflectiontransformationobject
    TYPE_3D_ENLARGEMENT = 533,                      // mv3denlargementtransformationobject
    TYPE_3D_MATRIX = 534,                           // mv3dmatrixtransformationobject
    TYPE_3D_AREA = 535,                             // mv3dareaobject
    TYPE_3D_VOLUME = 536,                           // mv3dvolumeobject
    TYPE_3D_PLANE_FROM_POINT_AND_TWO_VECTORS = 537, // mv3dplanefrompointandtwovectorsobject
    TYPE_3D_CIRCLE = 538,                           // mv3dcircleobject
    TYPE_3D_CYLINDER = 539,                         // mv3dcylinderobject
    TYPE_3D_CONE = 540,                             // mv3dconeobject
    TYPE_3D_SPHERE = 541,                           // mv3dsphereobject
    TYPE_3D_PARALLELEPIPED = 542,                   // mvparallelepipedobject
    TYPE_3D_LINES_INTERSECTION_POINT = 700,         // mv3dlinesintersectioncursor
    TYPE_3D_CLOSEST_POINT_ON_PLANE = 701,           // mv3dclosestpointonplanecursor
    TYPE_3D_LINE_AND_PLANE_POINT = 702,             // mv3dlineandplaneintersectioncursor
    TYPE_3D_PLANES_INTERSECTION_POINT = 703,        // mv3dplanesintersectioncursor
};
