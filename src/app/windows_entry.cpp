// The entry of the windows' library (windows_library.h); built into that
// library only.
#include "app/main_window.h"
#include "app/windows_library.h"

namespace tolvane {
namespace {

constexpr WindowsEntry kWindowsEntry{kWindowsVersion, &showMainWindow};

} // namespace
} // namespace tolvane

extern "C" Q_DECL_EXPORT const tolvane::WindowsEntry* tolvaneWindowsEntry()
{
    return &tolvane::kWindowsEntry;
}
