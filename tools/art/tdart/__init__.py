"""Tiara Dash placeholder art: drawing kinds, skeletons, particles and the contact sheet."""
