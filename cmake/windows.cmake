# The Windows program and the cross-built unit tests.
