#pragma once
// Registers the fire-inspection window under its form name ("FInspections"); start-up calls it.
void registerFireForms();
