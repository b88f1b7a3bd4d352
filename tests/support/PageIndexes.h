#pragma once

// The page indexes of the features' page stacks and the masks of enabled
// feature tabs, by name. Plain ints, as the tests compare them with the
// stacks' indexes. (The one-click pages have their names in
// OneKeyClearPageIndex.h.)

// Erase All Data.
namespace EraseAllPages {
constexpr int Start = 0, Confirm = 1, Progress = 2, Stopped = 3, Failure = 4, Restart = 7, Fill = 8, FillFailure = 9,
              FillStopped = 10, Finished = 11;
} // namespace EraseAllPages

// Erase Deleted Files and Erase Private Data.
namespace ScanPages {
constexpr int Start = 0, Analysis = 1, Result = 2, Confirm = 3, Erasing = 4, Restart = 5, Fill = 6, Stopped = 7,
              Failure = 8, Finished = 9;
} // namespace ScanPages

// Erase Fragments.
namespace FragmentPages {
constexpr int Start = 0, Analysis = 1, Apps = 2, Confirm = 3, Erasing = 4, Restore = 5, Stopped = 6, Fill = 7,
              Failure = 8, Finished = 9;
} // namespace FragmentPages

// The device connection pages, shown while no device is ready.
namespace ConnectPages {
constexpr int NoDevice = 0, Connecting = 1, Guide = 2;
} // namespace ConnectPages

// The enabled feature tabs, a bit per model index.
namespace TabMask {
constexpr int None = 0, All = 0x1f;
constexpr int only(int model)
{
    return 1 << model;
}
} // namespace TabMask
