#pragma once
// The numbers of the string-table entries (resources/strings.txt) that the code
// names: one name an entry, in the table's order. LoadResString(id) gives the text.
#include "platform/Types.h"

// Files: filters, messages, the parts of an HTML page
constexpr UINT kCannotSaveDibText = 6;
constexpr UINT kSheetTooLargeForBitmapText = 7;
constexpr UINT kSaveAsFilterText = 8;
constexpr UINT kPictureImportFilterText = 9;
constexpr UINT kSaveChangesText = 10;
constexpr UINT kNewTextText = 11;
constexpr UINT kLogoText = 12;
constexpr UINT kAllOpenableFilesText = 13;
constexpr UINT kHtmlSaveFilterText = 14;
constexpr UINT kBitmapPictureFilterText = 15;
constexpr UINT kUntitledText = 16;
constexpr UINT kTileExportFilterText = 17;
constexpr int kHiddenCaptionText = 19;
constexpr UINT kTextAndRtfFilterText = 22;
constexpr UINT kRtfThenTextFilterText = 23;
constexpr UINT kWrongExtensionText = 24;
constexpr UINT kEpsFilterText = 26;
constexpr UINT kScriptsFolderName = 27;
constexpr UINT kCannotMakeFolder = 28;
constexpr UINT kFolderMissingText = 29;
constexpr UINT kCannotOpenNamedFileText = 30;
constexpr UINT kMetafilePictureFilterText = 31;
constexpr UINT kTextSaveFilterText = 33;
constexpr UINT kDrawingFilesText = 34;
constexpr UINT kVersionText = 36;
constexpr UINT kFormatText = 37;
constexpr UINT kDefaultDataText = 38;
constexpr UINT kHtmlCentredText = 39;
constexpr UINT kHtmlPageHeadText = 42;
constexpr UINT kHtmlPageEndText = 43;
constexpr UINT kNoDrawingForProgramText = 44;
constexpr UINT kImgTagInCellText = 45;
constexpr UINT kImgTagPlainText = 46;
constexpr UINT kHtmlVignetteText = 47;
constexpr UINT kHtmlVignetteLeftText = 48;
constexpr UINT kHtmlVignetteRightText = 49;
constexpr UINT kProfileFilterText = 61;
constexpr UINT kPointFileFilterText = 62;

// Document templates
constexpr UINT kDrawingTemplateText = 129;
constexpr UINT kProgramTemplateText = 130;

// Out of memory while making an object; the clipboard; construction descriptions
constexpr UINT kNewNodeText = 137;
constexpr UINT kVecOutOfMemoryText = 138;
constexpr UINT kSchemeOutOfMemoryText = 140;
constexpr UINT kRecordOutOfMemoryText = 141;
constexpr UINT kEndOtherSchemeText = 142;
constexpr UINT kGuardedPasteText = 143;
constexpr UINT kExcludedFromCopyText = 144;
constexpr UINT kSchemeStartText = 145;
constexpr UINT kSchemeEndText = 146;

// Captions of lists and tables of values
constexpr int kTableCircleDataText = 151;
constexpr int kTableLengthText = 152;
constexpr int kEvaluationCaptionText = 153;
constexpr int kAngleText = 154;
constexpr int kTableSideText = 155;
constexpr int kTableAreaText = 156;
constexpr int kListSumText = 157;  // with 158 to 160: difference, product, quotient
constexpr int kListDifferenceText = 158;
constexpr int kListProductText = 159;
constexpr int kListQuotientText = 160;
constexpr int kTableArcText = 161;
constexpr int kTableRadiiText = 162;
constexpr int kTableAnglesHeading = 163;
constexpr int kTableAngleSumText = 164;
constexpr int kTableSidesHeading = 165;
constexpr int kTablePerimeterText = 166;
constexpr int kTableAreaHeading = 167;
constexpr int kListPercentText = 168;

// Runs read by offset from their first entry, list captions, dialog texts
constexpr UINT kFirstSignatureText = 201;  // the first of a run read by offset
constexpr int kMoreLessButton = 222;
constexpr UINT kFirstTemplateText = 301;  // the first of a run read by offset
constexpr UINT kTextBoxText = 321;
constexpr int kListPerimeterText = 335;
constexpr int kListLengthText = 336;
constexpr int kListAreaText = 337;
constexpr int kListIntegralText = 338;
constexpr int kListPartitionText = 339;
constexpr UINT kIncidentalText = 340;
constexpr UINT kGuideText = 341;
constexpr UINT kParametersNameColumnText = 362;
constexpr UINT kParametersValueColumnText = 363;
constexpr UINT kParametersKindColumnText = 364;
constexpr UINT kTransAssFailedMessage = 366;
constexpr UINT kProjectiveBaseTitleText = 367;
constexpr UINT kTooManyLinesText = 368;
constexpr UINT kChooseProjectiveBaseText = 369;
constexpr UINT kFunFirstDescriptionHead = 380;  // the first of a run read by offset
constexpr UINT kFirstTemplateName = 401;  // the first of a run read by offset
constexpr UINT kFunFirstKindText = 421;  // the first of a run read by offset
constexpr UINT kReportFormat = 465;
constexpr int kIncludeCycleText = 483;
constexpr int kTooManyIncludesText = 484;
constexpr UINT kFunFirstDefaultField = 501;  // the first of a run read by offset
constexpr UINT kBoundDeclarationText = 506;
constexpr UINT kDefaultSecondaryToolsText = 507;
constexpr UINT kRedefineCaption = 520;
constexpr int kFirstTokenName = 577;  // the first of a run read by offset
constexpr UINT kFirstModeName = 650;  // the first of a run read by offset
constexpr UINT kMaximalProfileText = 665;
constexpr UINT kAttachInSchemeText = 670;

// Attaching a scheme to a socket, and picking a subscheme
constexpr int kNotInSchemeText = 671;
constexpr int kKindDiffersText = 672;
constexpr int kSameSchemeText = 673;
constexpr int kNotInOtherSchemeText = 674;
constexpr int kNotInSocketText = 675;
constexpr int kSchemesDoNotFitText = 676;
constexpr int kNoPartnerText = 677;
constexpr int kSocketPickedTwiceText = 678;
constexpr int kNotBaseMemberText = 679;
constexpr int kNoSchemeText = 681;
constexpr int kOtherSchemeText = 682;
constexpr int kPickedTwiceText = 683;
constexpr int kDependsOnPickedText = 684;
constexpr int kMasterOfPickedText = 685;
constexpr int kGroupPickedText = 686;
constexpr int kPartialGroupText = 687;
constexpr int kNotSaturatedText = 688;
constexpr int kNotANumberText = 701;
constexpr int kLeafCountText = 702;
constexpr int kLeafKindText = 703;
constexpr int kNoCopyText = 704;

// Type names, row labels, prompts
constexpr UINT kFirstTypeName = 721;  // the first of a run read by offset
constexpr UINT kPointRowLabelText = 760;
constexpr UINT kAngleRowText = 761;
constexpr UINT kSideRowText = 762;
constexpr UINT kTextHeading = 767;
constexpr UINT kHelpNotFoundText = 774;
constexpr UINT kFirstModePrompt = 778;  // the first of a run read by offset
constexpr UINT kParameterHintText = 783;
constexpr UINT kSchemeTitleText = 784;

// No active document or view; sheet settings; toolbars; folders
constexpr UINT kNoActiveDocumentText = 804;
constexpr UINT kNoActiveViewText = 805;
constexpr UINT kNoPictureSelectedText = 808;
constexpr UINT kTicksResetText = 809;
constexpr UINT kSheetKeyRangeText = 810;
constexpr UINT kLineToolbarTitle = 812;
constexpr UINT kBarTitle = 813;
constexpr UINT kMetafileProgramText = 821;
constexpr UINT kPointVectorOutOfMemoryText = 828;
constexpr UINT kFoundTotalText = 830;
constexpr UINT kChooseFolderTitle = 831;

// Functions, intervals, transformations and user tools
constexpr UINT kBadFunctionText = 840;
constexpr UINT kTemplateTitleMissing = 845;
constexpr UINT kSameFunctionParameterText = 846;
constexpr UINT kNoTestFunctionQuestion = 847;
constexpr UINT kInvalidObjectListText = 848;
constexpr UINT kFewerIntervals = 849;
constexpr UINT kImplicitTwoIntervals = 850;
constexpr UINT kIntervalsUnreadableText = 851;
constexpr UINT kNoEndPoints = 852;
constexpr UINT kBoundsOrderText = 853;
constexpr UINT kNoCurrentTransformText = 854;
constexpr UINT kBoundParameterText = 855;
constexpr UINT kOneImplicitOnly = 857;
constexpr UINT kBadPointCountText = 860;
constexpr UINT kNotAFormulaText = 861;
constexpr UINT kUndeclaredParameter = 862;
constexpr UINT kNotInGeneralPosition = 865;
constexpr UINT kNoSchemeMessage = 866;
constexpr UINT kTwoFormulasNeeded = 867;
constexpr UINT kNothingMadeText = 868;
constexpr UINT kParametersWrong = 870;
constexpr UINT kNoActiveFrameText = 872;
constexpr UINT kTooManyPixelsText = 880;
constexpr UINT kToolFunctionFormText = 886;
constexpr UINT kNoTransformationText = 887;
constexpr UINT kNoUserToolText = 888;
constexpr UINT kOriginOutsideText = 890;
constexpr UINT kDeleteTreeQuestionText = 892;
constexpr UINT kEmptyPhraseText = 893;
constexpr UINT kOrderMismatchText = 894;
constexpr UINT kMissingPrologText = 896;
constexpr UINT kMissingShapesText = 897;
constexpr UINT kMissingTrailerText = 898;

// The scheme dialog, triangle centres, find and replace
constexpr UINT kMakeMovableText = 935;
constexpr UINT kMakeFixedText = 936;
constexpr UINT kPressForDetailsText = 937;
constexpr UINT kHtmlKeywordsText = 939;
constexpr UINT kCentresProgramText = 952;
constexpr UINT kCentresSpinNotReadyText = 953;
constexpr UINT kFndReplacePassFoundText = 980;
constexpr UINT kFndReplacePassNotFoundText = 981;
constexpr UINT kFndReplaceDocumentCountText = 982;
constexpr UINT kFndReplaceFolderEmptyText = 983;
constexpr UINT kFndReplaceFolderCountText = 984;
constexpr UINT kFndReplaceRewrapPhraseText = 985;

// Reading files and making objects
constexpr UINT kUnreadableDrawingText = 1015;
constexpr UINT kObjectNotMadeText = 1016;
constexpr UINT kVerticesOutOfMemoryText = 1017;
constexpr UINT kCannotReadFileText = 1020;
constexpr UINT kFileNotFoundText = 1021;
constexpr UINT kUnreadableTextFileText = 1028;
constexpr int kPointAlreadyDependentText = 1030;
constexpr UINT kNewToolText = 1031;
constexpr UINT kNewStageText = 1033;
constexpr UINT kTooFewStepsText = 1035;
constexpr UINT kNoSchemeInFileText = 1036;
constexpr UINT kSeveralSchemesInFileText = 1037;
constexpr UINT kSelectionNotInOneSchemeText = 1038;
constexpr UINT kSelectionDoesNotFitText = 1039;
constexpr UINT kOpenIndexedDrawingsText = 1040;
constexpr UINT kToolNotAllowedText = 1051;
constexpr UINT kRestrictionTextHead = 1052;
constexpr UINT kMinMaxSelectionText = 1053;

// Units, the command line, number formats
constexpr UINT kCentimetresText = 1060;
constexpr UINT kInchesText = 1061;
constexpr UINT kDetailText = 1071;
constexpr UINT kNumberFormatText = 1075;
constexpr UINT kNoSuchSettingText = 1076;
constexpr UINT kNoSuchModeText = 1078;
constexpr UINT kNoObjectOrNameText = 1079;
constexpr UINT kNoToolText = 1080;
constexpr UINT kNotStoredText = 1081;
constexpr UINT kTextRadians = 1082;
constexpr UINT kDmsFormatText = 1083;
constexpr UINT kDegreesText = 1084;
constexpr UINT kDamagedText = 1085;
constexpr UINT kRequestText = 1088;

// Scheme joins, conic families, tips, menu profiles, dialog ranges
constexpr UINT kKindConflictText = 1094;
constexpr UINT kConicFamilyTwoText = 1095;
constexpr UINT kConicFamilyThreeText = 1096;
constexpr UINT kConicFamilyPairsText = 1097;
constexpr UINT kConicFamilyShiftText = 1098;
constexpr UINT kCircleFirstText = 1106;
constexpr UINT kNeedsTriangle = 1108;
constexpr UINT kNoTipsFileText = 1112;
constexpr UINT kTipsReadErrorText = 1113;
constexpr UINT kDidYouKnowText = 1114;
constexpr UINT kSaveProfileQuestion = 1128;
constexpr UINT kRootRecordText = 1132;
constexpr UINT kMainMenuRecordText = 1133;
constexpr UINT kButtonsRecordText = 1134;
constexpr UINT kSeparatorRecordText = 1135;
constexpr UINT kUnreadableProfileText = 1136;
constexpr UINT kMisshapenProfileText = 1137;
constexpr UINT kRealRangeText = 1138;
constexpr UINT kIntRangeText = 1139;
constexpr UINT kRunMadeNothingText = 1247;

// Finding coincidences
constexpr UINT kFileReadyText = 1301;
constexpr UINT kNothingSelectedText = 1302;
constexpr UINT kPointCountText = 1303;
constexpr UINT kChosenFindingText = 1304;
constexpr UINT kNoPointsForStepText = 1305;
constexpr UINT kLineCountText = 1306;
constexpr UINT kCircleCountText = 1307;
constexpr UINT kReloadedText = 1312;
constexpr UINT kFoundCombinationsText = 1315;
constexpr UINT kAnglesFoundText = 1318;
constexpr UINT kEqualSegmentsText = 1321;
constexpr UINT kEqualAnglesText = 1322;
constexpr UINT kPressSpaceToStopText = 1323;
constexpr UINT kStoppedText = 1324;
constexpr UINT kCollectingPointsText = 1325;
constexpr UINT kMakingLinesText = 1326;
constexpr UINT kIndexingText = 1327;
constexpr UINT kCollinearCountText = 1329;
constexpr UINT kBuildingCirclesText = 1330;
constexpr UINT kConcyclicText = 1331;
constexpr UINT kNothingFoundText = 1337;
constexpr UINT kListingText = 1338;
constexpr UINT kIntersectionCountText = 1339;
constexpr UINT kHasDependantsText = 1342;
constexpr UINT kCombinationFileText = 1343;
constexpr UINT kLoadingCombinationsText = 1344;
constexpr UINT kPascalText = 1346;
constexpr UINT kBrianchonText = 1347;
constexpr UINT kBuildingLineTreeText = 1348;
constexpr UINT kTakesLongerText = 1350;
constexpr UINT kSecondGenerationFoundText = 1351;
constexpr UINT kNoCombinationFilesText = 1352;
constexpr UINT kParallelCountText = 1353;
constexpr UINT kConcurrentText = 1354;
constexpr UINT kMemberText = 1355;
constexpr UINT kTreeBuiltText = 1356;
constexpr UINT kWalkProgressText = 1357;
constexpr UINT kEstimateText = 1358;
constexpr UINT kListingRowsText = 1359;
constexpr UINT kRowsListedText = 1360;
constexpr UINT kLongLoadingText = 1361;
constexpr UINT kNoDocumentText = 1362;

// Balloons
constexpr UINT kTreeBalloon = 40006;
constexpr UINT kCommandEditBalloon = 40020;
constexpr UINT kModeLabelBalloon = 40021;
constexpr UINT kModeSwitchBalloon = 40022;

// Documents and printing
constexpr UINT kFailedToOpenDocumentText = 61698;
constexpr UINT kFailedToSaveDocumentText = 61699;
constexpr UINT kInvalidDocumentFormatText = 61700;
constexpr UINT kNoPrinterText = 61733;
constexpr UINT kPrintFailedText = 61734;
constexpr UINT kPageWithoutSizeText = 61735;
constexpr UINT kUnknownPrinterText = 61736;
