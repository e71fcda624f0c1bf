#pragma once
// The support reports: appinfo.txt in the program folder (the municipality, this computer, the
// installed program's settings, the database and forms folders, the first disk's identity,
// whether the document viewer's libraries load, and the user), and the system report.

// Writes the program folder's appinfo.txt anew, 15 lines; a step that fails is passed over.
void WriteAppInfoReport();
// The application report; this system has no system-information tool to run after it, so the
// report stops there without a word.
void WriteSystemInfoReport();
