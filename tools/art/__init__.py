"""Generators for the launcher's compiled-in pictures, fonts and text files."""
