#pragma once

#include "report/ShowReport.h"

#include <ostream>

// The report for people: a line a beat, then a line a section of the tune,
// then how near each section change comes to a change of the picture.
void writeReportTable(std::ostream& out, const ShowReport& report);

// Every frame measured, for a spreadsheet: its difference from the one
// before, the subjects' share and every object's share of the screen.
void writeSampleTable(std::ostream& out, const ShowReport& report);
