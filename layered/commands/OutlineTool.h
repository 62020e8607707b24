// The layered-output command: checks the document, builds the light-on and light-off composites
// of its layer stack in the frame layer and runs the layered-output dialog.
#pragma once

void OutlineTool(void *menuMessage);
