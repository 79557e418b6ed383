// The overlays' outside entries: the presentation gate's front-end flag and
// input table, and the telemetry's online configuration value, signed-in
// user, content upload and running-match test.
#pragma once

void Main_InstallOverlayServices();
// Event 139 of the animations: the pressbook's photo of the acting player.
// Called after the gameplay services set the event handlers' table.
void Main_InstallPhotoEvents();
// The pressbook pages' view: the viewed document, each page's clip copied,
// posed and stepped, and drawn through the page's camera.
void Main_InstallPressbookView();
