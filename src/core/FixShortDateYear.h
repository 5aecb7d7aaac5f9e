#pragma once

// Makes the program-wide short date format show four-digit years: a format with one to three
// year letters gets lower-case "y" letters after its last one until it has four ("dd/MM/yy"
// becomes "dd/MM/yyyy"); any other format stays as it is. Called once at start-up, before
// dates are shown or typed, so two-digit years never have to be guessed.
void FixShortDateYear();
