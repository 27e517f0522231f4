// A small complete report for the converter's tests: a sets file checked
// against an articles file, with an error, a warning, format errors of the
// import and of the checker, and problem details.
#pragma once

namespace kavelo_report {

// The root is the sets file and "articles" the articles file, which is fatal and has one fatal
// problem. The sets file has four problems: a duplicate error with one detail, a readAs warning,
// an error that the report ranks error while kaveloSeverity says warning, and a problem of the
// whole file with an empty unit and unitOrdinal 0. The sets file's name contains a space, which
// FileUri encodes. Members that the reader skips are present as a check report has them. Tests
// find pieces of this text and replace them, so changing its spacing or member order can break
// those tests.
inline constexpr char kSampleReport[] = R"json({
  "tool": "KaveloXmlCheck",
  "version": "2026.0.81-dev+4849bb2a",
  "releaseBuild": false,
  "lastRelease": "2026.0.80",
  "formatVersion": 2,
  "minimumKaveloVersion": "2026.0.81",
  "versionLine": "KaveloXmlCheck 2026.0.81-dev+4849bb2a",
  "language": "en",
  "exitCode": 1,
  "type": "hardware-sets",
  "file": "sets dir/sets.xml",
  "checked": true,
  "notCheckedReason": "",
  "fatal": false,
  "fatalCode": "",
  "fatalHeading": "",
  "fatalMessage": "",
  "fatalHint": "",
  "fileFormatVersion": 2,
  "declaredFormatVersion": "2",
  "declaredContent": null,
  "generator": "",
  "series": "",
  "summary": {"units": 3, "accepted": 2, "refused": 1, "errors": 1, "formatErrors": 2, "warnings": 1,
              "text": "Sets: 3 in the file, 2 accepted, 1 refused. Errors: 1, format errors: 2, warnings: 1."},
  "problems": [
    {"severity": "error", "kaveloSeverity": "error", "code": "duplicate", "unit": "Set 1 (3:3) [Name=\"S1\"]",
     "unitOrdinal": 1, "line": 3, "column": 3, "path": "", "attribute": "Name", "value": "S1",
     "message": "appears 2 times in the file", "suggestion": "", "explanation": "",
     "text": "Name=\"S1\": appears 2 times in the file", "details": ["Set 3 (9:3)"]},
    {"severity": "warning", "kaveloSeverity": "warning", "code": "readAs", "unit": "Set 2 (6:3) [Name=\"S2\"]",
     "unitOrdinal": 2, "line": 7, "column": 5, "path": "<SetRecord> (7:5)", "attribute": "Side", "value": "l",
     "message": "l was read as L", "suggestion": "", "explanation": "", "text": "Side=\"l\" was read as \"L\"",
     "details": []},
    {"severity": "error", "kaveloSeverity": "warning", "code": "articleNotInArticlesFile",
     "unit": "Set 2 (6:3) [Name=\"S2\"]", "unitOrdinal": 2, "line": 8, "column": 5, "path": "<SetRecord> (8:5)",
     "attribute": "Article", "value": "A-9", "message": "no such article", "suggestion": "", "explanation": "",
     "text": "Article=\"A-9\": no such article", "details": []},
    {"severity": "error", "kaveloSeverity": "none", "code": "contentMissing", "unit": "", "unitOrdinal": 0,
     "line": 2, "column": 1, "path": "", "attribute": "Content", "value": "", "message": "Content is missing",
     "suggestion": "", "explanation": "", "text": "Content is missing", "details": []}
  ],
  "articles": {
    "type": "hardware-articles", "file": "articles.xml", "checked": true, "notCheckedReason": "",
    "fatal": true, "fatalCode": "notWellFormed", "fatalHeading": "the file is not well-formed XML",
    "fatalMessage": "Unknown file or incompatible version !\nmismatched tag", "fatalHint": "",
    "fileFormatVersion": null, "declaredFormatVersion": null, "declaredContent": null,
    "generator": "", "series": "",
    "summary": {"units": 0, "accepted": 0, "refused": 0, "errors": 0, "formatErrors": 0, "warnings": 0,
                "text": ""},
    "problems": [
      {"severity": "fatal", "kaveloSeverity": "fatal", "code": "notWellFormed", "unit": "", "unitOrdinal": 0,
       "line": 5, "column": 2, "path": "", "attribute": "", "value": "", "message": "mismatched tag",
       "suggestion": "", "explanation": "", "text": "Unknown file or incompatible version !\nmismatched tag",
       "details": []}
    ]
  },
  "notChecked": ["colours are not checked"]
}
)json";

}  // namespace kavelo_report
