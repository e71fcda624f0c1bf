#pragma once
// The data library's form registration: the data-access form, and the link through which the
// core's windows load it and reach its module controls. Called by the start-up.
void registerDataForms();
