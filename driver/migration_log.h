#pragma once

#include "core/message_list.h"
#include "driver/file_report.h"
#include "driver/migration_plan.h"

// The migration's own first block of its log: what is migrated, where to, and how.
MessageList MigrationOpeningBlock(const MigrationSettings& settings);

// The block of a file the planning found it can take neither to a run nor over as it is (a FIFO
// in the old tree, a link where the log goes), as a run's block of a file that fails names it.
MessageList PlannedFailureBlock(const FailedFile& failed);
