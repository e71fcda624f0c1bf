#pragma once
// The field catalogues of the three record tables the core knows: for each column its name,
// the Text1 box of the record window that shows it and the most characters it stores, in the
// shared arrays gFieldName, gFieldBox, gFieldWidth (entries from 1) and gFieldCount. The last
// loader called wins, so a window loads its catalogue again before each use.

// BLDGPERM: 66 entries.
void LoadPermitFieldCatalogue();
// FPARCEL: 37 entries.
void LoadFireParcelFieldCatalogue();
// FINSP: 75 entries; the box array holds the Text1 box for entries 1 to 6 and 8 to 15, and the
// column's type code (as for INSPDTL) for entry 7 and entries 16 to 75.
void LoadFireInspectionFieldCatalogue();
// ZONEDAT: 91 entries.
void LoadZoningFieldCatalogue();
// INSPDTL: 33 entries; the box array holds each column's type code (10 text, 7 number, 8 date,
// 12 memo) instead.
void LoadInspectionFieldCatalogue();
// CERTOCCU: 36 entries, the box array holding the column type codes as for INSPDTL.
void LoadCertFieldCatalogue();
// AFFIDAVI: 44 entries, the box array holding the column type codes as for INSPDTL.
void LoadAffidavitFieldCatalogue();
