// The test build's shared core is made of whole archives only; this file gives it a source.
