#pragma once
// Backup of the database folder: the whole folder, with everything in it, is copied into a
// destination folder (the configured one, or one the user picks). Databases are copied
// consistently even while they are open, so a backup never holds a torn file.

// option 0: the configured destination gBackupPath; 1: ask for a folder. Set to 1 when the
// configured destination cannot be used. A cancelled folder choice sets gCancelled True and
// returns without a message; otherwise the outcome is shown and its answer kept in gAnswer.
void BackupDatabases(int &option);
