// Stands in for a library whose directory has no source of its own yet.
