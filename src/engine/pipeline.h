// Converting the job's one input file into one PCX file.
#pragma once
#include "engine/conversion_job.h"
#include "engine/conversion_outcome.h"
#include "engine/pause_point.h"
#include "settings/settings.h"

// Loads the job's input path, runs every stage in order with the settings
// and writes the result into the output folder under the name the mask
// builds; converted
// when the file was written. An existing file of that name is replaced only
// by a complete new file; on failure it is left as it was. `pause` is called
// between the stages and before the file is written and renamed, where a
// face may hold the run.
[[nodiscard]] ConversionOutcome convertFile(ConversionJob& job, const Settings& settings, const PausePoint& pause);
