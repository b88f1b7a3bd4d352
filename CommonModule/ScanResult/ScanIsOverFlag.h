#pragma once

// True from the end of a scan's loading until the scan result page is reset;
// the category boxes and the viewers' row boxes accept changes only then.
extern bool ScanIsOverFlag;
