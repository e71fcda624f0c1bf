#pragma once
// The preferences file Kalvo.ini and the side files read into globals at start and after the
// preferences are saved: def.txt, browser.txt, the next-number files, imported.txt,
// sblversion.txt, fees.txt, clist.txt, the report header gTitle.rtf, Inspectors.txt and the
// inspection code lists bins.txt and oins.txt.
#include <QString>
#include <QStringList>

// Reads the preferences file at the path, then the side files (all but browser.txt,
// Inspectors.txt and the code lists). A missing file is made with the 15 default lines. In a
// file that exists, each line that is missing or unusable (a blank database folder, a desktop
// colour that is no number) takes its default and the other lines are kept; the file as it was
// is kept as Kalvo.ini.bak, the repaired file replaces it and the user is told which lines were
// reset. The path is used as scratch: on return it holds the last side-file path built.
void ReadIniFile(QString &path);
// The five starting-number files (pnb, inb, anb, cnb, vnb); a missing one is written holding
// "-1" and the others keep their numbers.
void ReadNextNumbers();
// gInspectors from the database folder's Inspectors.txt (created empty when missing).
void ReadInspectorsList();
// gBldgInspCodes from bins.txt and gOtherInspCodes from oins.txt.
void ReadInspectionCodes();
// The description of an inspection type code; also written into the caller's variable
// (which keeps the trimmed code when no description is found, the result then being "UNK "
// and the code as passed in).
QString InspCodeText(QString &code);
// gBrowserPath and gUseOwnBrowser from the program folder's browser.txt; a missing file
// leaves them as they were.
void ReadBrowserFile();
// The 15 lines a new Kalvo.ini holds.
QStringList DefaultIniLines();
