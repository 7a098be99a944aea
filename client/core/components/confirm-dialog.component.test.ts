import { TestBed } from '@angular/core/testing';
import { ConfirmDialogComponent } from './confirm-dialog.component';

describe('confirm dialog', () => {
  function render(inputs: Record<string, unknown> = {}) {
    const fixture = TestBed.createComponent(ConfirmDialogComponent);
    for (const [name, value] of Object.entries(inputs)) fixture.componentRef.setInput(name, value);
    fixture.detectChanges();
    const events: string[] = [];
    fixture.componentInstance.action.subscribe((value) => events.push(`action:${value}`));
    fixture.componentInstance.cancel.subscribe(() => events.push('cancel'));
    return { element: fixture.nativeElement as HTMLElement, events };
  }

  it('shows its defaults: "Confirm", "Are you sure?" and only "Cancel"', () => {
    const { element } = render();
    expect(element.querySelector('h2')?.textContent).toBe('Confirm');
    expect(element.querySelector('p')?.textContent).toBe('Are you sure?');
    expect(Array.from(element.querySelectorAll('button')).map((b) => b.textContent)).toEqual(['Cancel']);
  });

  it('offers the actions in order with their styles and reports the chosen value', () => {
    const { element, events } = render({
      actions: [
        { label: 'Archive', value: 'archive' },
        { label: 'Delete', value: 'delete', style: 'danger' },
      ],
    });
    const buttons = Array.from(element.querySelectorAll('button'));
    expect(buttons.map((b) => [b.textContent, [...b.classList].sort().join(' ')])).toEqual([
      ['Cancel', 'nw-button outlined'],
      ['Archive', 'nw-button outlined'],
      ['Delete', 'danger nw-button'],
    ]);
    buttons[2].click();
    expect(events).toEqual(['action:delete']);
  });

  it('cancels on Escape, on the backdrop itself and on "Cancel", but not inside the dialog', () => {
    const { element, events } = render();
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    (element.querySelector('.dialog') as HTMLElement).click();
    (element.querySelector('.nw-dialog-backdrop') as HTMLElement).click();
    (element.querySelector('button') as HTMLButtonElement).click();
    expect(events).toEqual(['cancel', 'cancel', 'cancel']);
  });
});
